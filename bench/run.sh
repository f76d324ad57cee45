#!/usr/bin/env bash
# Runs every benchmark against its floor in one go and prints the figures.
#   bench/run.sh [build dir]     (make bench does the build first)
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
echo "== start-up and memory =="
"$build/bench/bench_startup" 25

# Wall-clock start-up varies with whatever else the machine does; the instructions each side
# runs to its first paint do not.
if command -v valgrind >/dev/null; then
  count() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/bench_startup" --child "$1" >/dev/null 2>&1
    grep -m1 '^summary:' "$out" | awk '{print $2}'
    rm -f "$out"
  }
  program=$(count program)
  floor=$(count floor)
  awk -v p="$program" -v f="$floor" 'BEGIN { printf "instructions to first paint: program %.1f M, floor %.1f M, ratio %.2f\n", p / 1e6, f / 1e6, p / f }'
fi

echo "== one slider apply with its repaint =="
"$build/bench/bench_slider_apply" 2>/dev/null | grep -v '^QStandardPaths'
echo "== a printed page =="
"$build/bench/bench_print" 30 2>/dev/null | grep -E 'view'
echo "== reading calibration files =="
"$build/bench/bench_calibration_read" 31
