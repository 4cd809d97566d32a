#!/usr/bin/env bash
# The demonstration program under a window manager that starts after it: the
# window manager takes over the frames, the X window becomes the form's client
# area, and the modal About form is marked modal with a fixed size.
#   run_wm_test.sh PROGRAM WORKDIR
# Exits 77 (skipped) when Xvfb, xdotool, xprop, xwininfo or a window manager
# (openbox, twm) is missing.
set -u
program=$1 work=$2

for tool in Xvfb xdotool xprop xwininfo timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed"
        exit 77
    fi
done
wm=""
for candidate in openbox twm; do
    command -v "$candidate" >/dev/null 2>&1 && { wm=$candidate; break; }
done
[ -n "$wm" ] || { echo "SKIPPED: no window manager (openbox or twm) is installed"; exit 77; }

rm -rf "$work"
mkdir -p "$work/dump"
xvfb_pid="" app_pid="" wm_pid=""
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }
    done
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report its display"
export DISPLAY=":$(head -n 1 "$work/display")"

VANTREL_BACKEND=sdl VANTREL_DUMP_DIR="$work/dump" SDL_AUDIODRIVER=dummy timeout 120 "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The main form's visible X window and its size.
main_window() { xdotool search --onlyvisible --name '^DEMO$' 2>/dev/null | head -n 1; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
for _ in $(seq 100); do [ -n "$(main_window)" ] && break; sleep 0.1; done
id=$(main_window)
[ -n "$id" ] || fail "the main form did not appear"
# Without a window manager the form draws its own frame: the window is the form.
[ "$(size_of "$id")" = "286x602" ] || fail "without a window manager the window is $(size_of "$id"), not 286x602"

"$wm" >"$work/wm.log" 2>&1 &
wm_pid=$!
# The handover follows the next events; a moving pointer makes some.
handed=""
for i in $(seq 60); do
    xdotool mousemove $((300 + i % 7 * 40)) 300
    sleep 0.2
    id=$(main_window)
    [ -n "$id" ] && [ "$(size_of "$id")" = "278x576" ] && { handed=yes; break; }
done
[ -n "$handed" ] || fail "under $wm the window stayed $(size_of "$id") instead of the 278x576 client area"
xwininfo -tree -id "$id" | grep -q "Parent window id: .*(the root window)" &&
    fail "$wm did not take the window into a frame of its own"
# Size hints: a sizeable form may grow, a fixed one is held at its size.
max_size() { xprop -id "$1" WM_NORMAL_HINTS | sed -n 's/.*program specified maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p'; }
[ "$(max_size "$id")" = "278x576" ] && fail "the sizeable main form is held at its size"

# The side button of the "About" edit opens the About form modally.
eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print "x=" $4} /Absolute upper-left Y:/ {print "y=" $4}')"
xdotool mousemove $((x + 192)) $((y + 489)) click 1
about=""
for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --name '^DEMO$' 2>/dev/null); do
        [ "$w" != "$id" ] && about=$w
    done
    [ -n "$about" ] && break
    sleep 0.1
done
[ -n "$about" ] || fail "the About form did not open"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the About form is not marked modal"
[ "$(max_size "$about")" = "$(size_of "$about")" ] ||
    fail "the About form (a fixed border) may be resized: at most $(max_size "$about"), shown $(size_of "$about")"
echo "Under $wm the frames are its own, the client areas the forms' and the About form modal."
