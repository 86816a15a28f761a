#!/usr/bin/env bash
# The real program under Wine as the X server holds its main window: 606 x 430 and cut to
# the skin's mask (X keeps a bounding shape for it). Runs on the build machine beside the
# Windows tests, on their display.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
command -v xwininfo >/dev/null || { echo "xwininfo (x11-utils) is needed"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X display to look at"; exit 1; }

"$root/scripts/wine-run" "$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

id=
for _ in $(seq 300); do
  id=$(xwininfo -root -tree | awk '/"Plumo FLV Player v1.25": \("plumo.exe"/ { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the main window never reached the X server"; exit 1; }

info=$(xwininfo -shape -id "$id")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
status=0
if [ "$width" != 606 ] || [ "$height" != 430 ]; then
  echo "the X window is ${width} x ${height}, not 606 x 430"
  status=1
fi
if grep -q "No window shape defined" <<<"$info" || ! grep -q "Window shape extents:" <<<"$info"; then
  echo "the X window has no shape: the skin's mask did not reach it"
  status=1
fi
[ "$status" = 0 ] && echo "X window $id: ${width} x ${height}, shaped"
exit "$status"
