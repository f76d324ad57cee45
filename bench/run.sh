#!/usr/bin/env bash
# Runs every benchmark against its floor in one go and prints the figures.
#   bench/run.sh [build dir]     (make bench does the build first)
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
echo "== start-up and memory =="
"$build/bench/bench_startup" 15
echo "== one slider apply with its repaint =="
"$build/bench/bench_slider_apply" 2>/dev/null | grep -v '^QStandardPaths'
echo "== a printed page =="
"$build/bench/bench_print" 30 2>/dev/null | grep -E 'view'
