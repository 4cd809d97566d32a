#!/bin/sh
# Creating and showing a form of 200 standard and additional controls: the
# class library (bench_classic_controls, release preset) beside Qt Widgets
# (bench/qt_classic_controls, built apart; needs qtbase5-dev). Runs the two in
# turn ROUNDS times and prints each round's figures.
set -e
ROUNDS=${1:-5}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OURS=$ROOT/build/release/bench/bench_classic_controls
QT=$ROOT/build/qt_classic_controls/qt_classic_controls
[ -x "$OURS" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target bench_classic_controls; }
[ -x "$QT" ] || { cmake -S "$ROOT/bench/qt_classic_controls" -B "$ROOT/build/qt_classic_controls" -DCMAKE_BUILD_TYPE=Release >/dev/null && cmake --build "$ROOT/build/qt_classic_controls"; }
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
i=0
while [ $i -lt "$ROUNDS" ]; do
    VANTREL_BACKEND=headless "$OURS" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true 2>/dev/null |
        awk '/_median/ { print "vantrel_create_show_200_ms", $2 }'
    "$QT" 21
    i=$((i + 1))
done
