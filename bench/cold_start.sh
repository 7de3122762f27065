#!/usr/bin/env bash
# Cold start to the first drawn frame of the home screen ("start") in the SDL
# build, against a minimal SDL2 program that opens a window and presents one
# frame (bench/minimal_sdl.c, built here). Both run under the offscreen video
# driver (no display needed) with the same window size; each is timed from
# the spawn of the process to the line it prints once its frame is presented
# (for kidwords: the answer to `frames 1` of its script). Runs alternate, and
# the medians are compared.
#
#   bench/cold_start.sh BINARY [RUNS]     (default 30 runs of each)
set -euo pipefail
bin=$(realpath "$1")
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal_sdl" "$here/minimal_sdl.c" $(pkg-config --cflags --libs sdl2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=540x960
python3 - "$bin" "$work/minimal_sdl" "$runs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
binary, minimal, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

def first_line(cmd, stdin_text):
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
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

app, floor = [], []
for i in range(runs + 1):
    data = os.path.join(work, f"data{i}")  # a first start: empty data folder
    t, line = first_line([binary, "--script", "-", "--seed", "1", "--data-dir", data], "frames 1\n")
    assert '"scene":"start"' in line, line
    t2, _ = first_line([minimal], None)
    if i:  # the first pair only warms the disk cache
        app.append(t)
        floor.append(t2)
a, f = statistics.median(app), statistics.median(floor)
print(f"cold start to the first frame of start: kidwords {1000 * a:.1f} ms, minimal SDL2 program {1000 * f:.1f} ms "
      f"(medians of {runs}); ratio {a / f:.2f}")
PY
