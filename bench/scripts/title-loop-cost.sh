#!/bin/sh
# The title loop's processor share and resident memory on Xvfb, beside a bare
# SDL2 program that fills and shows a 640 x 480 window surface 24 times a
# second, all measured in one run:
#   bench/scripts/title-loop-cost.sh [seconds] [build folder]
# (default 30 seconds, build-bench; `make bench` builds what it runs).
# Each program runs for a few seconds to settle, then its processor time
# (user + system, from /proc) is taken over the seconds given and set
# against them; its resident memory is read at the end, with the largest
# parts of it by mapping. Phase 1 runs side by side: the bare SDL2 program,
# the title loop as the engine and the bridge run it (title-loop-driver,
# with the title's own pictures) and, once it is built, the program itself
# (bin/kirrik). Phase 2 runs the title loop with SDL's accelerated window
# framebuffer (OpenGL; on a machine without a GPU, Mesa's software
# renderer) beside the bare program again.
set -eu
measure_seconds=${1:-30}
build=${2:-build-bench}
settle=3

for n in 90 91 92 93 94 95 96 97 98 99; do
  if [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display"
unset SDL_VIDEODRIVER || true
export SDL_AUDIODRIVER=dummy

# Processor ticks (user + system) of a process, or nothing once it ended.
ticks() { awk '$3 != "Z" {print $14 + $15}' "/proc/$1/stat" 2>/dev/null || true; }
hz=$(getconf CLK_TCK)

# Runs "name command..." lines side by side and reports each.
run_phase() {
  pids=""
  names=""
  while read -r name cmd; do
    [ -n "$name" ] || continue
    sh -c "exec $cmd" </dev/null >/dev/null 2>&1 &
    pids="$pids $!"
    names="$names $name"
  done
  sleep "$settle"
  before=""
  for pid in $pids; do before="$before $(ticks "$pid" | grep . || echo x)"; done
  sleep "$measure_seconds"
  set -- $before
  i=0
  for pid in $pids; do
    i=$((i + 1))
    name=$(echo $names | cut -d' ' -f$i)
    after=$(ticks "$pid")
    if [ "$1" = x ] || [ -z "$after" ]; then
      printf '| %s | ended early | |\n' "$name"
      shift
      continue
    fi
    share=$(awk -v a="$after" -v b="$1" -v hz="$hz" -v s="$measure_seconds" \
      'BEGIN { printf "%.2f", 100 * (a - b) / hz / s }')
    rss=$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    printf '| %s | %s %% | %s MiB |\n' "$name" "$share" "$rss"
    echo "  largest parts of $name's resident memory (MiB):"
    awk '/^[0-9a-f]+-[0-9a-f]+ / { n = $6; if (n == "") n = "[anonymous]"; sub(".*/", "", n) }
         /^Rss:/ { rss[n] += $2 }
         END { for (n in rss) if (rss[n] >= 256) printf "    %6.1f  %s\n", rss[n] / 1024, n }' \
      "/proc/$pid/smaps" | sort -rn | head -12
    shift
  done
  for pid in $pids; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in $pids; do wait "$pid" 2>/dev/null || true; done
}

echo "machine: $(nproc) processors, $(lscpu | sed -n 's/^Model name: *//p')"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "measured over $measure_seconds s after $settle s to settle, on Xvfb $display"
echo
echo "phase 1: side by side"
echo "| program | processor, % of one core | resident |"
echo "|---|---:|---:|"
{
  echo "bare-SDL2-window $build/bin/bare-sdl-window"
  echo "title-loop $build/bin/title-loop-driver"
  if [ -x "$build/bin/kirrik" ]; then echo "kirrik $build/bin/kirrik"; fi
} | run_phase
echo
echo "phase 2: the title loop with the accelerated window framebuffer"
echo "| program | processor, % of one core | resident |"
echo "|---|---:|---:|"
{
  echo "bare-SDL2-window $build/bin/bare-sdl-window"
  echo "title-loop-accelerated env SDL_FRAMEBUFFER_ACCELERATION=1 $build/bin/title-loop-driver"
} | run_phase
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
