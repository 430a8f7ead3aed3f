#!/bin/sh
# Kirrik beside the lightest of its peers and the least an SDL2 program does,
# on one Xvfb in one run: Kirrik, a bare SDL2 window and sgt-samegame (Debian's
# sgt-puzzles; skipped with a message when it is not installed) are started in
# turn, so that all see the same machine at the same moments.
#
# 1. Exec to the first frame, `runs` alternated runs each, medians and ratios.
# 2. Resident memory (RSS) and proportional memory (PSS) of Kirrik on the
#    title, with a board dealt and with the ranking open; of sgt-samegame
#    with its board (it has no title and no ranking); of the bare window.
# 3. The processor share of Kirrik left alone on the title, on a dealt
#    board with its music and on that board with its music and sound
#    switched off, each over `seconds`, and of sgt-samegame left
#    alone beside the dealt board over the same seconds (it is measured once
#    it has been up for as long as the title was, whatever its start took).
# Sections 2 and 3 are repeated `rounds` times; medians are printed.
# Kirrik plays through SDL's dummy audio driver, which takes the place of a
# sound device: it mixes and waits as a real one does.
# With KIRRIK_BEFORE naming the program folder of another build (an earlier
# one, to see what a change costs), that copy is measured too, in turn with
# the first one in every run and round, and the figures of both are printed
# with their ratio.
#
#   [KIRRIK_BEFORE=dir] [PEERS_DISPLAY=n] bench/startup/peers.sh [build/bin] [runs] [seconds] [rounds]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-21}
seconds=${3:-30}
rounds=${4:-6}
sgt=/usr/games/sgt-samegame
[ -x "$sgt" ] || { echo "sgt-samegame is not installed (Debian: sgt-puzzles): measuring without it"; sgt=""; }

tools=$(mktemp -d)
work=$(mktemp -d)
display=${PEERS_DISPLAY:-80}  # the first display number tried
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$tools" "$work" "$work-before"
}
trap cleanup EXIT

c++ -O2 -o "$tools/bare_window" "$here/bare_window.cpp" $(pkg-config --cflags --libs sdl2)
c++ -O2 -o "$tools/first_frame" "$here/first_frame.cpp" $(pkg-config --cflags --libs x11)
c++ -O2 -o "$tools/x_input" "$here/x_input.cpp" $(pkg-config --cflags --libs x11 xtst)
# A scratch copy of the program's folder, so that no record of a player's is
# touched, and one copy's lock is its own.
cp -r "$bin"/. "$work"/
rm -f "$work/mirvak.src"
before=""
if [ -n "${KIRRIK_BEFORE:-}" ]; then
  before="$work-before"
  mkdir -p "$before"
  cp -r "$(cd "$KIRRIK_BEFORE" && pwd)"/. "$before"/
  rm -f "$before/mirvak.src"
fi
sleep 1
export DISPLAY=:$display KIRRIK_SCALE=1 XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1
hz=$(getconf CLK_TCK)

median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
# Resident and proportional memory in MiB, and processor ticks, of a process.
rss() { awk '/^Rss:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
pss() { awk '/^Pss:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
share() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'; }
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

echo "machine: $(nproc) processors, $(lscpu | sed -n 's/^Model name: *//p'), $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# 1. The first frame. The points read back: (20, 20) of the centred window
# (the title's frame picture; anywhere in the bare window) and a square of
# sgt-samegame's board, whose window opens at the top-left corner.
bare=""
game=""
earlier=""
peer=""
failed=0
i=0
while [ "$i" -lt "$runs" ]; do
  if t=$("$tools/first_frame" 20 20 "$tools/bare_window"); then bare="$bare $t"; else failed=$((failed + 1)); fi
  if t=$("$tools/first_frame" 20 20 "$work/kirrik" 2>>"$work/kirrik.log"); then game="$game $t"; else failed=$((failed + 1)); fi
  if [ -n "$before" ]; then
    if t=$("$tools/first_frame" 20 20 "$before/kirrik" 2>>"$work/kirrik.log"); then earlier="$earlier $t"; else failed=$((failed + 1)); fi
  fi
  if [ -n "$sgt" ]; then
    if t=$("$tools/first_frame" @40 @70 "$sgt" 2>/dev/null); then peer="$peer $t"; else failed=$((failed + 1)); fi
  fi
  i=$((i + 1))
done
[ "$failed" -eq 0 ] || { echo "$failed runs showed no frame:" >&2; grep -v '^ALSA' "$work/kirrik.log" >&2 || true; }
b=$(median $bare)
g=$(median $game)
echo
echo "first frame, exec to the first frame on the screen ($runs alternated runs, medians):"
echo "  bare SDL2 window:  $b ms  (runs:$bare)"
echo "  kirrik title:      $g ms  (runs:$game)"
if [ -n "$before" ]; then
  e=$(median $earlier)
  echo "  kirrik before:     $e ms  (runs:$earlier)"
  echo "  kirrik / before:   $(ratio "$g" "$e")"
fi
if [ -n "$sgt" ]; then
  p=$(median $peer)
  echo "  sgt-samegame:      $p ms  (runs:$peer)"
  echo "  kirrik / sgt-samegame: $(ratio "$g" "$p") (target 1.0 or less)"
fi
echo "  kirrik / bare window:  $(ratio "$g" "$b") (target 1.5 or less)"

# One Kirrik copy's round: its title, a dealt board and the ranking, with
# sgt-samegame beside it when the third argument says so.
measure_kirrik() {
  (cd "$1" && exec ./kirrik) 2>>"$work/kirrik.log" &
  pid=$!
  pids="$pid"
  peer_pid=""
  if [ -n "$sgt" ] && [ "$3" = yes ]; then
    "$sgt" 2>/dev/null &
    peer_pid=$!
    pids="$pids $peer_pid"
  fi
  sleep 4
  "$tools/x_input" move -150 -100
  echo "$2-title rss $(rss $pid) pss $(pss $pid)" >>"$work/figures"
  a=$(ticks $pid)
  sleep "$seconds"
  echo "$2-title cpu $(share "$a" "$(ticks $pid)")" >>"$work/figures"

  # The title's Ranked button hands over to the game window; a click on its
  # cover panel deals a board, whose deal is over within a few seconds.
  "$tools/x_input" click 320 392
  sleep 2
  "$tools/x_input" click 250 240
  sleep 5
  "$tools/x_input" move -150 -100
  sleep 1
  echo "$2-dealt rss $(rss $pid) pss $(pss $pid)" >>"$work/figures"
  # sgt-samegame has long settled by now, however slowly it started.
  if [ -n "$peer_pid" ]; then echo "sgt rss $(rss $peer_pid) pss $(pss $peer_pid)" >>"$work/figures"; fi
  a=$(ticks $pid)
  [ -z "$peer_pid" ] || pa=$(ticks $peer_pid)
  sleep "$seconds"
  echo "$2-dealt cpu $(share "$a" "$(ticks $pid)")" >>"$work/figures"
  [ -z "$peer_pid" ] || echo "sgt cpu $(share "$pa" "$(ticks $peer_pid)")" >>"$work/figures"

  # The music switch and the sound switch beside the bars: the board left
  # alone with both off, once the last sound has died away. Both go back on
  # after, since the record keeps them for the next round.
  "$tools/x_input" click 519 438
  "$tools/x_input" click 519 456
  "$tools/x_input" move -150 -100
  sleep 4
  a=$(ticks $pid)
  sleep "$seconds"
  echo "$2-quiet cpu $(share "$a" "$(ticks $pid)")" >>"$work/figures"
  "$tools/x_input" click 519 438
  "$tools/x_input" click 519 456

  # The ranking button opens the ranking panel.
  "$tools/x_input" click 556 123
  sleep 2
  "$tools/x_input" move -150 -100
  sleep 1
  echo "$2-ranking rss $(rss $pid) pss $(pss $pid)" >>"$work/figures"
  stop "$pid"
  [ -z "$peer_pid" ] || stop "$peer_pid"
  pids=""
}

# 2 and 3, in rounds.
: >"$work/figures"
round=0
while [ "$round" -lt "$rounds" ]; do
  "$tools/bare_window" &
  pid=$!
  pids="$pid"
  sleep 3
  echo "bare rss $(rss $pid) pss $(pss $pid)" >>"$work/figures"
  stop "$pid"

  # The copy measured first alternates from round to round.
  if [ -n "$before" ] && [ $((round % 2)) -eq 1 ]; then
    measure_kirrik "$before" kirrik-before no
    measure_kirrik "$work" kirrik yes
  else
    measure_kirrik "$work" kirrik yes
    [ -z "$before" ] || measure_kirrik "$before" kirrik-before no
  fi
  round=$((round + 1))
done

figure() { median $(awk -v w="$1" -v k="$2" '$1 == w && $2 == k { print $3 } $1 == w && $4 == k { print $5 }' "$work/figures"); }
echo
echo "memory in MiB, medians of $rounds rounds (RSS / PSS):"
for w in bare kirrik-title kirrik-dealt kirrik-ranking kirrik-before-title kirrik-before-dealt \
  kirrik-before-ranking sgt; do
  [ "$w" != sgt ] || [ -n "$sgt" ] || continue
  case "$w" in kirrik-before-*) [ -n "$before" ] || continue ;; esac
  printf '  %-16s %6s / %6s\n' "$w" "$(figure $w rss)" "$(figure $w pss)"
done
if [ -n "$sgt" ]; then
  s=$(figure sgt rss)
  echo "  kirrik / sgt-samegame RSS: title $(ratio "$(figure kirrik-title rss)" "$s"), dealt $(ratio "$(figure kirrik-dealt rss)" "$s"), ranking $(ratio "$(figure kirrik-ranking rss)" "$s") (target 1.0 or less)"
fi
echo
echo "left alone, % of one core over $seconds s, medians of $rounds rounds:"
echo "  kirrik title:            $(figure kirrik-title cpu) (target 1.5 or less)"
echo "  kirrik dealt, music on:  $(figure kirrik-dealt cpu) (target 0.3 or less)"
echo "  kirrik dealt, music and sound off: $(figure kirrik-quiet cpu) (target 0.05 or less)"
if [ -n "$before" ]; then
  echo "  kirrik before, title:    $(figure kirrik-before-title cpu) (ratio $(ratio "$(figure kirrik-title cpu)" "$(figure kirrik-before-title cpu)"))"
  echo "  kirrik before, dealt:    $(figure kirrik-before-dealt cpu) (ratio $(ratio "$(figure kirrik-dealt cpu)" "$(figure kirrik-before-dealt cpu)"))"
  echo "  kirrik before, dealt, music and sound off: $(figure kirrik-before-quiet cpu) (ratio $(ratio "$(figure kirrik-quiet cpu)" "$(figure kirrik-before-quiet cpu)"))"
fi
[ -z "$sgt" ] || echo "  sgt-samegame:            $(figure sgt cpu)"
echo "  (every round: $(awk '$2 == "cpu" { printf "%s %s; ", $1, $3 }' "$work/figures"))"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
