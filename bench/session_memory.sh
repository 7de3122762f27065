#!/usr/bin/env bash
# Memory of the window build, against the minimal SDL2 program on the same
# renderer path (bench/minimal_sdl.c), under the offscreen driver (software
# renderer) and in a real X window under Xvfb (OpenGL, Mesa's llvmpipe here):
#  1. peak (maximum resident set, wait4) of a whole quiz session - home,
#     levels, ten answers, result, review, home, stats, quit;
#  2. 100 screen round trips - home -> stats -> home -> settings -> home ->
#     levels -> home, 10 frames on each - with the resident set read after
#     the 1st, 10th and 100th (each after 200 frames at home), and the growth
#     between them.
# Several binaries (before and after a change) are measured in one run, their
# runs alternating. A second reference, bench/textured_sdl.c, is the minimal
# program drawing one 512 x 512 picture: under GL it shows what the driver
# takes for drawing any picture at all (llvmpipe's shader compiled), which
# the goal's floor, the minimal program, does not pay.
#
#   bench/session_memory.sh BINARY [BINARY...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/session_memory.sh BINARY [BINARY...]"; exit 2; }
bins=()
for b in "$@"; do bins+=("$(realpath "$b")"); done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal_sdl" "$here/minimal_sdl.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -o "$work/textured_sdl" "$here/textured_sdl.c" $(pkg-config --cflags --libs sdl2)
cat >"$work/measure.py" <<'PY'
import json, os, shutil, subprocess, sys
label, work, minimal, textured, binaries = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
MiB = 1024.0


class App:
    def __init__(self, binary, data):
        shutil.rmtree(data, ignore_errors=True)
        self.p = subprocess.Popen([binary, "--seed", "3", "--script", "-", "--data-dir", data], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, cmd, check=True):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        assert answer["ok"] or not check, (cmd, answer)
        return answer

    def rss(self):
        for line in open(f"/proc/{self.p.pid}/status"):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])

    def finish(self):
        self.p.stdin.write("quit\n")
        self.p.stdin.close()
        _, _, usage = os.wait4(self.p.pid, 0)
        self.p.stdout.close()
        return usage.ru_maxrss


from quiz_walk import quiz_session  # bench/quiz_walk.py, on PYTHONPATH


def home(app):
    """Back to the home screen, closing an interstitial on the way."""
    for _ in range(4):
        scene = app.send("scene")["scene"]
        if scene == "start":
            return
        if scene == "rate":  # the rating screen comes by itself every few visits
            app.send('click-handler RateHandler("no")')
        elif not app.send("click btnCloseAd", check=False)["ok"]:
            app.send("key escape")
        app.send("frames 20")
    raise AssertionError(f"not back home but on {scene}")


def round_trip(app):
    for button in ("btnStats", "btnSettings", "btnPlay"):
        app.send(f"click {button}")
        app.send("frames 10")
        app.send("key escape")
        app.send("frames 5")
        home(app)


def peak_of(program):
    p = subprocess.Popen([program], stdout=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
    return usage.ru_maxrss


floor = peak_of(minimal)
drawn = peak_of(textured)
print(f"memory [{label}]: minimal SDL2 program peak {floor / MiB:.1f} MiB; "
      f"drawing one picture {drawn / MiB:.1f} MiB (floor + {(drawn - floor) / MiB:.1f})")
for n, binary in enumerate(binaries):
    app = App(binary, os.path.join(work, f"session-{n}"))
    quiz_session(app)
    peak = app.finish()
    app = App(binary, os.path.join(work, f"trips-{n}"))
    app.send("frames 30")
    marks = {}
    for trip in range(1, 101):
        round_trip(app)
        if trip in (1, 10, 100):
            app.send("frames 200")
            marks[trip] = app.rss()
    trips_peak = app.finish()
    print(f"  {binary}:\n    quiz session peak {peak / MiB:.1f} MiB = floor + {(peak - floor) / MiB:.1f} MiB "
          f"(ratio {peak / floor:.2f}; one picture drawn + {(peak - drawn) / MiB:.1f} MiB)\n    100 round trips: resident after 1, 10, 100: "
          f"{marks[1] / MiB:.1f}, {marks[10] / MiB:.1f}, {marks[100] / MiB:.1f} MiB; growth 10 -> 100: "
          f"{(marks[100] - marks[10]) / MiB:+.1f} MiB; peak {trips_peak / MiB:.1f} MiB")
PY
export SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=540x960
SDL_VIDEODRIVER=offscreen PYTHONPATH="$here" python3 "$work/measure.py" "offscreen, software renderer" "$work" "$work/minimal_sdl" "$work/textured_sdl" "${bins[@]}"
if command -v xvfb-run >/dev/null; then
  SDL_RENDER_VSYNC=0 xvfb-run -a -s "-screen 0 1280x1200x24" \
    env PYTHONPATH="$here" python3 "$work/measure.py" "Xvfb window, OpenGL" "$work" "$work/minimal_sdl" "$work/textured_sdl" "${bins[@]}"
fi
