#!/usr/bin/env bash
# Frame time of the quiz screen in the window build: each frame polls events,
# runs the frame step, draws the whole tree and presents. The automation
# driver steps the frames back to back (no vsync wait), so the time per frame
# is the work per frame. Two phases: a question on screen (steady), and the
# 3 s after a tap (feedback text, punch tweens, the next question built);
# then the worst single frame of five more answers.
#
#   bench/sdl_play_frame.sh BINARY [FRAMES]   (default 600)
# Runs under the offscreen driver (software renderer) and, when xvfb-run is
# there, in an X window (OpenGL renderer; Mesa's llvmpipe on a machine
# without a GPU).
set -euo pipefail
bin=$(realpath "$1")
frames=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/measure.py" <<'PY'
import json, subprocess, sys, time
binary, frames, label = sys.argv[1], int(sys.argv[2]), sys.argv[3]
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
      f"{over} of {len(single)} over 16 ms")
PY
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy python3 "$work/measure.py" "$bin" "$frames" "offscreen, software renderer"
if command -v xvfb-run >/dev/null; then
  # Without vsync, to see the work; with it, the frames are paced to the display.
  SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1200x24" \
    python3 "$work/measure.py" "$bin" "$frames" "Xvfb window, OpenGL renderer, no vsync"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1200x24" \
    python3 "$work/measure.py" "$bin" "$frames" "Xvfb window, OpenGL renderer, vsync"
fi
