#!/usr/bin/env bash
# Instructions per full repaint of Orlenby's main form, counted by callgrind:
# a repeatable figure, where the wall-clock ones of demo_vs_qt.sh move with the
# machine's load.
#
#   bench/repaint_instructions.sh [ROUNDS]      (default 200)
#
# ORLENBY  the program (default build/release/demo/orlenby-bench)
#
# Valgrind counts a `rep movsb` copy once per element, which makes the headless
# present's single copy of the surface look far dearer than it runs; the copy
# (memcpy) is therefore reported apart from everything else.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-200}
orlenby=${ORLENBY:-$root/build/release/demo/orlenby-bench}
command -v valgrind >/dev/null || { echo "repaint_instructions.sh: valgrind is missing" >&2; exit 2; }
[ -x "$orlenby" ] || { echo "repaint_instructions.sh: $orlenby is missing or not executable" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
VANTREL_BACKEND=headless valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
    --toggle-collect='orlenby::TimeRepaint*' "$orlenby" --repaint "$rounds" >/dev/null 2>&1
callgrind_annotate "$tmp/out" 2>/dev/null | awk -v n="$rounds" '
    /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
    /:__mem(cpy|move)/ { gsub(",", "", $1); copy += $1 }
    END {
        printf "repaint_instructions %d\n", total / n
        printf "repaint_instructions_without_copies %d\n", (total - copy) / n
        printf "repaint_copy_instructions %d\n", copy / n
    }'
