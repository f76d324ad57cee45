#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb), optionally with a window manager (openbox) that
# frames its windows, and returns the command's exit status.
#   with_xvfb.sh [--wm] [--size WIDTHxHEIGHT] -- command [args...]
# The command sees DISPLAY and QT_QPA_PLATFORM=xcb, and TALLYVER_TEST_WM=openbox with --wm.
set -euo pipefail
wm="" size=1280x1024
while [ $# -gt 0 ]; do
  case $1 in
    --wm) wm=openbox; shift ;;
    --size) size=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells us which.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

if [ -n "$wm" ]; then
  command -v openbox >/dev/null || { echo "openbox is not installed (tools/setup.sh test)"; exit 1; }
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
  # The window manager is up once it has named its check window on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "openbox did not start"; cat "$work/wm.log"; exit 1; }
  export TALLYVER_TEST_WM=openbox
fi

status=0
"$@" || status=$?
exit "$status"
