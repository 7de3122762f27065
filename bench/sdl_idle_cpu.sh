#!/usr/bin/env bash
# CPU use of the window app idling on the home screen: nothing moves, so the
# frame loop should sleep until an event or a timer instead of drawing 60
# frames a second. Runs the real loop (not the automation driver) in a window
# under Xvfb, waits for start-up, then reads the process's CPU time from
# /proc over the measuring interval.
#
#   bench/sdl_idle_cpu.sh BINARY [SECONDS]    (default 10 s; needs xvfb-run)
set -euo pipefail
bin=$(realpath "$1")
seconds=${2:-10}
command -v xvfb-run >/dev/null || { echo "sdl_idle_cpu: needs xvfb-run (Debian: xvfb xauth)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
bin=$1 seconds=$2 data=$3
SDL_AUDIODRIVER=dummy "$bin" --no-save --seed 1 --data-dir "$data" 2>/dev/null &
pid=$!
sleep 3  # start-up: fonts, first textures, the first frames
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
t0=$(date +%s.%N) c0=$(cpu)
wakeups0=$(awk '/voluntary_ctxt_switches/ && !/non/ { print $2 }' "/proc/$pid/status")
sleep "$seconds"
t1=$(date +%s.%N) c1=$(cpu)
wakeups1=$(awk '/voluntary_ctxt_switches/ && !/non/ { print $2 }' "/proc/$pid/status")
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
kill "$pid"; wait "$pid" 2>/dev/null || true
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v w0="$wakeups0" -v w1="$wakeups1" -v rss="$rss" 'BEGIN {
  wall = t1 - t0; cpu = (c1 - c0) / hz;
  printf "sdl_idle_cpu: home screen idle %.1f s: CPU %.2f s = %.2f %% of one core; %.0f voluntary switches/s of the main thread; RSS %d MB\n",
         wall, cpu, 100 * cpu / wall, (w1 - w0) / wall, rss / 1024 }'
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1280x1200x24" "$work/measure.sh" "$bin" "$seconds" "$work/data"
