#!/usr/bin/env bash
# Cold start to the first drawn frame of the home screen ("start") in the SDL
# build, against a minimal SDL2 program that opens a window and presents one
# frame on the same renderer path (bench/minimal_sdl.c, built here). Measured
# twice: under the offscreen video driver (software renderer on the window's
# own pixels, for both) and in a real X window under Xvfb (OpenGL, Mesa's
# llvmpipe here, for both). Each run is timed from the spawn of the process
# to the line it prints once its frame is presented (for kidwords: the answer
# to `frames 1` of its script), on an empty data folder (a first start).
# Runs of every binary and the floor alternate, and the medians are compared.
# Several binaries (before and after a change) are measured in one run.
# The drawings rasterised on a first start are kept in the user's cache folder
# (shared by the runs, and filled by the warm-up round): a new install's very
# first start is measured with --empty-cache, which gives each run a cache
# folder of its own (Mesa's compiled shaders stay where the floor finds them).
#
#   bench/cold_start.sh [-n RUNS] [--empty-cache] BINARY [BINARY...]     (default 30 runs of each)
set -euo pipefail
runs=30
empty_cache=
while [ $# -gt 0 ]; do
  case $1 in
    -n) runs=$2; shift 2 ;;
    --empty-cache) empty_cache=1; shift ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: bench/cold_start.sh [-n RUNS] [--empty-cache] BINARY [BINARY...]"; exit 2; }
export COLD_START_EMPTY_CACHE=$empty_cache
bins=()
for b in "$@"; do bins+=("$(realpath "$b")"); done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal_sdl" "$here/minimal_sdl.c" $(pkg-config --cflags --libs sdl2)
cat >"$work/measure.py" <<'PY'
import os, statistics, subprocess, sys, time
label, runs, work, minimal, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:]

def first_line(cmd, stdin_text, env=None):
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if stdin_text:
        p.stdin.write(stdin_text)
        p.stdin.flush()
    line = p.stdout.readline()
    elapsed = time.perf_counter() - t0
    if stdin_text:
        p.stdin.write("quit\n")
        p.stdin.close()
    p.wait()
    assert line.strip(), f"{cmd[0]} printed nothing"
    return elapsed, line

user_cache = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
times = {b: [] for b in binaries}
floor = []
for i in range(runs + 1):
    for n, b in enumerate(binaries):
        data = os.path.join(work, f"data-{label}-{n}-{i}")  # a first start: empty data folder
        env = None
        if os.environ["COLD_START_EMPTY_CACHE"]:
            # Mesa keeps its compiled shaders in the same folder, as it does for the floor
            env = dict(os.environ, XDG_CACHE_HOME=data + "-cache", MESA_SHADER_CACHE_DIR=user_cache)
        t, line = first_line([b, "--script", "-", "--seed", "1", "--data-dir", data], "frames 1\n", env)
        assert '"scene":"start"' in line, line
        if i:  # the first round only warms the disk cache
            times[b].append(t)
    t, _ = first_line([minimal], None)
    if i:
        floor.append(t)
f = statistics.median(floor)
cache = ", empty cache folder" if os.environ["COLD_START_EMPTY_CACHE"] else ""
print(f"cold start to the first frame [{label}{cache}], medians of {runs}: minimal SDL2 program {1000 * f:.1f} ms")
for b in binaries:
    a = statistics.median(times[b])
    print(f"  {b}: {1000 * a:.1f} ms, ratio {a / f:.2f}")
PY
export SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=540x960
SDL_VIDEODRIVER=offscreen python3 "$work/measure.py" "offscreen, software renderer" "$runs" "$work" "$work/minimal_sdl" "${bins[@]}"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1200x24" \
    python3 "$work/measure.py" "Xvfb window, OpenGL" "$runs" "$work" "$work/minimal_sdl" "${bins[@]}"
fi
