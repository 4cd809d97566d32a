#!/usr/bin/env bash
# The display test: one session played twice, once in-process on the headless
# backend and once as real X events against the SDL backend under Xvfb, and
# the dumps of both compared (texts exactly, pixels inside the windows).
#   run_display_test.sh PROGRAM SESSION DRIVER WORKDIR
# PROGRAM must call win::StartDisplaySession() at start-up. Exits 77 (skipped)
# when Xvfb or xdotool is missing. Every step has a time limit, and the X
# server and the program are stopped whatever happens.
set -u
program=$1 session=$2 driver=$3 work=$4

for tool in Xvfb xdotool timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/test installs xvfb and xdotool)"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work/headless" "$work/sdl"
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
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

# The reference: the session replayed headless, on the same 1280x1024 screen.
VANTREL_BACKEND=headless VANTREL_SESSION="$session" VANTREL_DUMP_DIR="$work/headless" \
    timeout 60 "$program" >"$work/headless.log" 2>&1 || fail "the headless run ended with $?"

# An X server of our own on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report its display"
export DISPLAY=":$(head -n 1 "$work/display")"
# The pointer starts where the headless one does.
xdotool mousemove 0 0 || fail "xdotool cannot reach $DISPLAY"

# The same session as real input. The dummy audio driver plays the beeps into
# nothing; sanitizer builds are told about leaks in the desktop's libraries.
here=$(cd "$(dirname "$0")" && pwd)
VANTREL_BACKEND=sdl VANTREL_DUMP_DIR="$work/sdl" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp" \
    timeout 120 "$program" >"$work/sdl.log" 2>&1 &
app_pid=$!
timeout 150 "$driver" drive "$session" "$work/sdl" >"$work/driver.log" 2>&1 || fail "driving the display run failed"
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    fail "the program did not end after the session"
fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the display run ended with $status"
grep -q "running headless" "$work/sdl.log" && fail "the display run fell back to the headless backend"

"$driver" compare "$session" "$work/headless" "$work/sdl" || fail "the runs differ"
echo "The display run matches the headless run."
