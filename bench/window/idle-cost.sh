#!/bin/sh
# The processor share of a game window left alone, on a real X server (Xvfb):
# the cover panel clicked to deal a game (the twinkle then runs), the pointer
# moved off the window, and the program's processor time read from /proc over
# a stretch of wall time. Also the same before a game (no twinkle).
#
#   bench/window/idle-cost.sh [build/bin] [seconds]
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-60}
ticks=$(getconf CLK_TCK)

display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1
export DISPLAY=:$display

cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
measure() {
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-40s %6.3f %% of one core\n", what, 100 * t / hz / s }'
}

# A scratch copy of the program's folder, so that no record of a player's is touched.
work=$(mktemp -d)
cp -r "$bin"/. "$work"/
rm -f "$work/mirvak.src"
(cd "$work" && KIRRIK_SCALE=1 SDL_AUDIODRIVER=dummy exec ./kirrik) &
game=$!
sleep 3
# The title screen's Ranked button (window 228..424 x 368..416) hands over
# to the game window.
xdotool mousemove 512 536 click 1
sleep 2
xdotool mousemove 0 0
measure "window open, no game"
# The window is centred on the 1024 x 768 screen; its cover panel lies over the board.
xdotool mousemove 442 384 click 1
sleep 4
xdotool mousemove 0 0
measure "game dealt, left alone (twinkle)"
echo "resident: $(awk '/VmRSS/ {print $2, $3}' "/proc/$game/status")"
# The game ends (and saves its record) before its folder goes.
kill "$game"
wait "$game" 2>/dev/null || true
game=""
rm -rf "$work"
