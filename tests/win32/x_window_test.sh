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

# The X window exists, unmapped and in the platform's frame, before the skin reaches it: wait
# until it is shown with the skin's size and shape, and report what it last was otherwise.
verdict="the main window never reached the X server"
for _ in $(seq 150); do
  sleep 0.1
  id=$(xwininfo -root -tree | awk '/"Plumo FLV Player v1.25": \("plumo.exe"/ { print $1; exit }')
  [ -n "$id" ] || continue
  info=$(xwininfo -shape -id "$id")
  grep -q "Map State: IsViewable" <<<"$info" || { verdict="the main window is never shown"; continue; }
  width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
  if [ "$width" != 606 ] || [ "$height" != 430 ]; then
    verdict="the X window is ${width} x ${height}, not 606 x 430"
  elif grep -q "No window shape defined" <<<"$info" || ! grep -q "Window shape extents:" <<<"$info"; then
    verdict="the X window has no shape: the skin's mask did not reach it"
  else
    echo "X window $id: 606 x 430, shaped"
    exit 0
  fi
done
echo "$verdict"
exit 1
