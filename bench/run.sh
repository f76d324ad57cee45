#!/usr/bin/env bash
# Runs every benchmark against its floor in one go and prints the figures.
#   bench/run.sh [build dir] [start-up pairs]     (make bench does the build first)
# Start-up and the slider run on a private Xvfb of 1280 x 1024, as a user's screen would show them.
set -euo pipefail
build=${1:-build}
pairs=${2:-40}

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORMTHEME
# No print server is needed by any benchmark; keep the program off the machine's own.
export CUPS_SERVER=127.0.0.1:9

echo "== start-up and memory (Xvfb 1280x1024) =="
QT_QPA_PLATFORM=xcb "$build/bench/bench_startup" "$pairs"

# Wall-clock start-up varies with whatever else the machine does; the instructions each side
# runs up to its page on the screen do not (all threads, callgrind).
if command -v valgrind >/dev/null; then
  count() {
    local out="$work/callgrind.out"
    QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    grep -m1 '^summary:' "$out" | awk '{print $2}'
  }
  program=$(count "$build/bench/bench_startup" --child program)
  floor=$(count "$build/bench/bench_startup_floor")
  awk -v p="$program" -v f="$floor" 'BEGIN { r = p / f; printf "instructions to the page on screen: program %.1f M, floor %.1f M, ratio %.2f (goal <= 1.5: %s)\n", p / 1e6, f / 1e6, r, r <= 1.5 ? "met" : "MISSED" }'
fi

echo "== one slider apply with its repaint (Xvfb 1280x1024) =="
QT_QPA_PLATFORM=xcb "$build/bench/bench_slider_apply" 2>/dev/null | grep -v '^QStandardPaths'
echo "== a whole print (private CUPS server) =="
"$build/bench/bench_print" 30 2>/dev/null | grep -E '^whole print'
echo "== reading calibration files =="
"$build/bench/bench_calibration_read" 31
