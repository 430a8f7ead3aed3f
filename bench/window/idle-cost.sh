#!/bin/sh
# The processor share of a game window left alone, on a real X server (Xvfb):
# the cover panel clicked to deal a game (the twinkle then runs), the pointer
# moved off the window, and the program's processor time read from /proc over
# a stretch of wall time. Also the same before a game (no twinkle). At a
# whole scale above 1 the screen is 1920 x 1440 and the windows that many
# times their size.
#
#   bench/window/idle-cost.sh [build/bin] [seconds] [scale]
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
seconds=${2:-60}
scale=${3:-1}
ticks=$(getconf CLK_TCK)
if [ "$scale" -gt 1 ]; then screen_w=1920 screen_h=1440; else screen_w=1024 screen_h=768; fi
# The screen point of a logical point (x, y) of a window centred on the screen.
at() { echo $(( (screen_w - 640 * scale) / 2 + $1 * scale )) $(( (screen_h - 480 * scale) / 2 + $2 * scale )); }

display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 ${screen_w}x${screen_h}x24 >/dev/null 2>&1 &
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
(cd "$work" && KIRRIK_SCALE=$scale SDL_AUDIODRIVER=dummy exec ./kirrik) &
game=$!
sleep 3
# The title screen's Ranked button (window 228..424 x 368..416) hands over
# to the game window.
xdotool mousemove $(at 320 392) click 1
sleep 2
xdotool mousemove 0 0
measure "window open, no game"
# The window is centred on the screen; its cover panel lies over the board.
xdotool mousemove $(at 250 240) click 1
sleep 4
xdotool mousemove 0 0
measure "game dealt, left alone (twinkle)"
echo "resident: $(awk '/VmRSS/ {print $2, $3}' "/proc/$game/status")"
# The game ends (and saves its record) before its folder goes.
kill "$game"
wait "$game" 2>/dev/null || true
game=""
rm -rf "$work"
