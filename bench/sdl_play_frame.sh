#!/usr/bin/env bash
# Frame time of the quiz screen in the window build: each frame polls events,
# runs the frame step, draws the whole tree and presents. The automation
# driver steps the frames back to back (no vsync wait), so the time per frame
# is the work per frame. Two phases: a question on screen (steady), and the
# 3 s after a tap (feedback text, punch tweens, the next question built);
# then the worst single frame of five more answers (the last one ends the
# quiz: the result screen and the interstitial come in).
#
#   bench/sdl_play_frame.sh [-r RUNS] BINARY [BINARY...] [FRAMES]   (default 1 run, 600 frames)
# Runs under the offscreen driver (software renderer) and, when xvfb-run is
# there, in an X window (OpenGL renderer; Mesa's llvmpipe on a machine
# without a GPU). With several runs (the runs of the binaries alternate), each
# of the 900 single frames is also taken at its median over the runs: on a
# loaded machine one run's worst frame is often another process's doing, the
# median of the same frame over five runs much less so.
set -euo pipefail
runs=1
if [ "${1:-}" = "-r" ]; then runs=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: bench/sdl_play_frame.sh [-r RUNS] BINARY [BINARY...] [FRAMES]"; exit 2; }
frames=600
bins=()
for a in "$@"; do
  case $a in
    *[!0-9]*) bins+=("$(realpath "$a")") ;;
    *) frames=$a ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/measure.py" <<'PY'
import json, statistics, subprocess, sys, time
frames, runs, label, binaries = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4:]

def run(binary):
    p = subprocess.Popen([binary, "--no-save", "--seed", "5", "--script", "-"], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    def send(cmd):
        t = time.perf_counter()
        p.stdin.write(cmd + "\n"); p.stdin.flush()
        answer = json.loads(p.stdout.readline())
        assert answer["ok"], answer
        return time.perf_counter() - t, answer
    for cmd in ("frames 10", "click btnPlay", "frames 10", "click btnCategory1", "frames 60"):
        send(cmd)
    assert send("scene")[1]["scene"] == "play"
    steady, _ = send(f"frames {frames}")
    taps, single = [], []
    for i in range(5):
        t1, _ = send(f"click btnWord{i % 4 + 1}")
        t2, _ = send("frames 179")
        taps.append((t1 + t2) / 180)
    # Every frame on its own (one `frames 1` each, so the figure includes a
    # protocol round trip of a few tens of microseconds): the worst frame while
    # answering, where the picks, the feedback and the next question are made.
    for i in range(5):
        send(f"click btnWord{i % 4 + 1}")
        for _ in range(180):
            single.append(send("frames 1")[0])
    send("quit")
    p.wait()
    over = sum(1 for t in single if t > 0.016)
    print(f"sdl_play_frame [{label}]: question on screen {1000 * steady / frames:.2f} ms/frame over {frames} frames; "
          f"the 3 s after a tap {1000 * sum(taps) / len(taps):.2f} ms/frame (mean of {len(taps)} taps), "
          f"worst {1000 * max(taps):.2f} ms/frame; single frames while answering: worst {1000 * max(single):.2f} ms, "
          f"{over} of {len(single)} over 16 ms" + (f" ({binary})" if len(binaries) > 1 else ""), flush=True)
    return single

singles = {b: [] for b in binaries}
for _ in range(runs):
    for b in binaries:
        singles[b].append(run(b))
if runs > 1:
    for b in binaries:
        median = [statistics.median(r[k] for r in singles[b]) for k in range(len(singles[b][0]))]
        worst = max(range(len(median)), key=lambda k: median[k])
        print(f"  {b}, {runs} runs [{label}]: single frames over 16 ms {sum(sum(t > 0.016 for t in r) for r in singles[b])} "
              f"of {sum(len(r) for r in singles[b])}; each frame at its median: worst {1000 * median[worst]:.2f} ms "
              f"(answer {worst // 180 + 1} of 5, frame {worst % 180 + 1}), {sum(m > 0.016 for m in median)} over 16 ms")
PY
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy python3 "$work/measure.py" "$frames" "$runs" "offscreen, software renderer" "${bins[@]}"
if command -v xvfb-run >/dev/null; then
  # Without vsync, to see the work; with it, the frames are paced to the display.
  SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1200x24" \
    python3 "$work/measure.py" "$frames" "$runs" "Xvfb window, OpenGL renderer, no vsync" "${bins[@]}"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1200x24" \
    python3 "$work/measure.py" "$frames" "$runs" "Xvfb window, OpenGL renderer, vsync" "${bins[@]}"
fi
