#!/usr/bin/env bash
# Starts the real program on a private X server, waits for its frame to take the start-up
# page's title, and checks a screenshot of it is not blank.
#   smoke.sh <tallyver binary> <grab_screen binary> <screenshot.png> [width height]
set -euo pipefail
app=$1 grab=$2 out=$3 width=${4:-1280} height=${5:-1024}

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells us which.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

"$app" >"$work/app.log" 2>&1 &
app_pid=$!

title_seen=""
for _ in $(seq 200); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Tallyver Printer"'; then title_seen=yes; break; fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early"; cat "$work/app.log"; exit 1; }
  sleep 0.1
done
[ -n "$title_seen" ] || { echo "no window titled \"Tallyver Printer\""; xwininfo -root -tree || true; cat "$work/app.log"; exit 1; }

sleep 1 # let the page paint
"$grab" "$out"
echo "screenshot: $out"
