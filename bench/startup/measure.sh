#!/bin/sh
# Start-up speed: from exec to the first title frame on the screen, for the
# real program and, in the same run on the same X server, for a bare SDL2
# program that opens a 640 x 480 window and shows one frame. The two are
# started in turn, so that both see the same machine at the same moments;
# the medians and their ratio are printed.
#
#   bench/startup/measure.sh [build/bin] [runs]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-21}

tools=$(mktemp -d)
work=$(mktemp -d)
display=80
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -br >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$tools" "$work"
}
trap cleanup EXIT

c++ -O2 -o "$tools/bare_window" "$here/bare_window.cpp" $(pkg-config --cflags --libs sdl2)
c++ -O2 -o "$tools/first_frame" "$here/first_frame.cpp" $(pkg-config --cflags --libs x11)
# A scratch copy of the program's folder, so that no record of a player's is
# touched, and one copy's lock is its own.
cp -r "$bin"/. "$work"/
rm -f "$work/mirvak.src"
sleep 1
export DISPLAY=:$display KIRRIK_SCALE=1 XDG_RUNTIME_DIR="$work"

# The point read back, (20, 20) of the window: on the title's frame picture,
# and anywhere in the bare window.
bare=""
game=""
failed=0
i=0
while [ "$i" -lt "$runs" ]; do
  if t=$("$tools/first_frame" 20 20 "$tools/bare_window"); then bare="$bare $t"; else failed=$((failed + 1)); fi
  if t=$("$tools/first_frame" 20 20 "$work/kirrik" 2>>"$work/kirrik.log"); then
    game="$game $t"
  else
    failed=$((failed + 1))
  fi
  i=$((i + 1))
done
[ "$failed" -eq 0 ] || { echo "$failed runs showed no frame:" >&2; grep -v '^ALSA' "$work/kirrik.log" >&2 || true; }

median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
b=$(median $bare)
g=$(median $game)
echo "bare SDL2 window:  median $b ms  (runs:$bare)"
echo "kirrik title:      median $g ms  (runs:$game)"
awk -v b="$b" -v g="$g" 'BEGIN { printf "ratio: %.2f (target 1.5 or less)\n", g / b }'
