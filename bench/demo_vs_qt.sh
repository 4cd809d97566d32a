#!/usr/bin/env bash
# Orlenby's start-up, repaint, key, font-list and memory figures beside the Qt
# Widgets peer's, both on an offscreen or headless screen, RUNS runs each in
# turn, as medians.
#
#   bench/demo_vs_qt.sh [RUNS]            (default 11)
#
# ORLENBY  the program (default build/release/demo/orlenby-bench)
# PEERS    the folder holding the peer's qt/ and tools/ (default ../shared/peers)
# QTPEER   the peer's program, built outside this repository as its README says
#          (default $PEERS/qt/build/qtpeer)
# EXECSTAMP  the peer's exec stamper (default $PEERS/tools/execstamp)
#
# FONTCONFIG_FILE reaches both programs, so one configuration that adds font
# folders measures a machine with other fonts. Figures: bench/NOTES.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
orlenby=${ORLENBY:-$root/build/release/demo/orlenby-bench}
peers=${PEERS:-$root/../shared/peers}
qtpeer=${QTPEER:-$peers/qt/build/qtpeer}
execstamp=${EXECSTAMP:-$peers/tools/execstamp}
median=$peers/tools/median.py
for f in "$orlenby" "$qtpeer" "$execstamp" "$median"; do
    [ -x "$f" ] || { echo "demo_vs_qt.sh: $f is missing or not executable" >&2; exit 2; }
done

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export VANTREL_BACKEND=headless
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One run of every mode of one program, appended to its own file.
# $1: the output file; the rest: the program.
measure() {
    local out=$1; shift
    "$execstamp" /usr/bin/time -v "$@" --first-frame 2>&1 |
        sed -n -e 's/^first_frame_ms /first_frame_ms /p' \
               -e 's/^\s*Maximum resident set size (kbytes): /peak_rss_kb /p' >>"$out"
    # The time since exec is taken without /usr/bin/time in between.
    "$execstamp" "$@" --first-frame | grep since_exec >>"$out"
    "$@" --repaint 500 >>"$out"
    "$@" --keys 2000 >>"$out"
    "$@" --fonts >>"$out"
}

"$orlenby" --first-frame >/dev/null # warm the page cache and the font store once, not counted
"$qtpeer" --first-frame >/dev/null
for _ in $(seq "$runs"); do
    measure "$tmp/orlenby" "$orlenby"
    measure "$tmp/qt" "$qtpeer"
    "$orlenby" --dropdown 200 >>"$tmp/orlenby"
    # A start with no font answers kept from an earlier run: the first start,
    # or the first after a font or configuration change.
    cold=$(mktemp -d "$tmp/cold.XXXXXX")
    VANTREL_FONT_CACHE=$cold "$execstamp" "$orlenby" --first-frame |
        sed -n 's/^first_frame_since_exec_ms /cold_first_frame_since_exec_ms /p' >>"$tmp/orlenby"
    # The memory of a run that starts, writes one screenshot and ends.
    /usr/bin/time -v "$orlenby" --headless --screenshot "$tmp/shot.png" 2>&1 |
        sed -n 's/^\s*Maximum resident set size (kbytes): /screenshot_rss_kb /p' >>"$tmp/orlenby"
    /usr/bin/time -v "$qtpeer" --screenshot "$tmp/qtshot.png" 2>&1 |
        sed -n 's/^\s*Maximum resident set size (kbytes): /screenshot_rss_kb /p' >>"$tmp/qt"
done

keys="first_frame_ms first_frame_since_exec_ms peak_rss_kb screenshot_rss_kb repaint_us key_repaint_us fonts_ms"
echo "== orlenby ($runs runs)"
"$median" $keys dropdown_us cold_first_frame_since_exec_ms <"$tmp/orlenby"
echo "== qtpeer ($runs runs)"
"$median" $keys <"$tmp/qt"
