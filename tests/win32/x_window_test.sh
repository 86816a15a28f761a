#!/usr/bin/env bash
# The real program under Wine as the X server holds its main window: 606 x 430 and cut to
# the skin's mask (X keeps a bounding shape for it), and still shaped when a double click on
# the caption rolls it up to 606 x 33. Runs on the build machine beside the Windows tests, on
# their display.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
command -v xwininfo >/dev/null || { echo "xwininfo (x11-utils) is needed"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is needed"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X display to look at"; exit 1; }

"$root/scripts/wine-run" "$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

# Waits until the X window is shown at width x height with a shape; says what it last was
# otherwise.
wait_for() {
  local want_width=$1 want_height=$2 info width height
  verdict="the main window never reached the X server"
  for _ in $(seq 150); do
    sleep 0.1
    id=$(xwininfo -root -tree | awk '/"Plumo FLV Player v1.25": \("plumo.exe"/ { print $1; exit }')
    [ -n "$id" ] || continue
    info=$(xwininfo -shape -id "$id")
    grep -q "Map State: IsViewable" <<<"$info" || { verdict="the main window is never shown"; continue; }
    width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    if [ "$width" != "$want_width" ] || [ "$height" != "$want_height" ]; then
      verdict="the X window is ${width} x ${height}, not $want_width x $want_height"
    elif grep -q "No window shape defined" <<<"$info" || ! grep -q "Window shape extents:" <<<"$info"; then
      verdict="the $width x $height X window has no shape: the skin's mask did not reach it"
    else
      return 0
    fi
  done
  return 1
}

# The X window exists, unmapped and in the platform's frame, before the skin reaches it.
wait_for 606 430 || { echo "$verdict"; exit 1; }
echo "X window $id: 606 x 430, shaped"
xdotool mousemove --window "$id" 200 15 click --repeat 2 --delay 60 1
wait_for 606 33 || { echo "rolled up: $verdict"; exit 1; }
echo "X window $id rolled up: 606 x 33, shaped"
