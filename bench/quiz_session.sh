#!/usr/bin/env bash
# Whole-process measures of the real binary:
#  1. peak memory (maximum resident set) of a whole quiz session - home,
#     category, ten answers, result, review, home, stats, quit - against the
#     same binary booting its home screen and quitting; headless, and in the
#     SDL build under the offscreen driver against a minimal SDL2 program
#     (bench/minimal_sdl.c);
#  2. CPU time per frame of every scene, each started on its own with
#     --start and run for FRAMES frames (CPU time of all the process's
#     threads, from /proc/PID/task/*/schedstat), against an empty scene (the
#     test layout tests/data/layouts/protocol/plain.json); headless (the
#     frame step alone) and SDL offscreen (with drawing and presenting).
#
#   bench/quiz_session.sh BINARY SOURCE_DIR [FRAMES]    (default 600)
set -euo pipefail
bin=$(realpath "$1")
src=$(realpath "$2")
frames=${3:-600}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/minimal_sdl" "$here/minimal_sdl.c" $(pkg-config --cflags --libs sdl2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=540x960
PYTHONPATH="$here" python3 - "$bin" "$src" "$frames" "$work" <<'PY'
import glob, json, os, shutil, subprocess, sys
binary, src, frames, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


class App:
    def __init__(self, args, window):
        mode = ["--script", "-"] if window else ["--headless"]
        self.p = subprocess.Popen([binary, "--seed", "3"] + mode + args, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, cmd):
        self.p.stdin.write(cmd + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        assert answer["ok"], (cmd, answer)
        return answer

    def cpu_ns(self):
        total = 0
        for f in glob.glob(f"/proc/{self.p.pid}/task/*/schedstat"):
            try:
                total += int(open(f).read().split()[0])
            except (OSError, ValueError):
                pass  # a thread that just ended
        return total

    def finish(self):
        """Quits and gives the peak resident set in KiB."""
        self.p.stdin.write("quit\n")
        self.p.stdin.close()
        _, _, usage = os.wait4(self.p.pid, 0)
        self.p.stdout.close()
        return usage.ru_maxrss


from quiz_walk import quiz_session  # bench/quiz_walk.py, on PYTHONPATH


def peak(window, session):
    data = os.path.join(work, "peak-data")
    shutil.rmtree(data, ignore_errors=True)
    app = App(["--data-dir", data], window)
    if session:
        quiz_session(app)
    else:
        app.send("frames 1")
    return app.finish()


def minimal_peak():
    p = subprocess.Popen([os.path.join(work, "minimal_sdl")], stdout=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
    return usage.ru_maxrss


print("peak memory (maximum resident set):")
h_session, h_boot = peak(False, True), peak(False, False)
print(f"  headless: quiz session {h_session / 1024:.1f} MiB, boot and quit {h_boot / 1024:.1f} MiB; "
      f"ratio {h_session / h_boot:.2f}")
w_session, floor = peak(True, True), minimal_peak()
print(f"  SDL offscreen: quiz session {w_session / 1024:.1f} MiB, minimal SDL2 program {floor / 1024:.1f} MiB; "
      f"ratio {w_session / floor:.2f}")

# A store with some progress, as the stats and review screens usually show.
played = os.path.join(work, "played")
app = App(["--data-dir", played], False)
quiz_session(app)
app.finish()

scenes = ["start", "category", "learn", "play", "playResult", "playReview", "stats", "settings", "rate", "quit"]


def per_frame(scene, window, n):
    data = os.path.join(work, "frame-data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(played, data)
    args = ["--data-dir", data, "--start", scene]
    if scene == "plain":
        args += ["--layouts", os.path.join(src, "tests", "data", "layouts", "protocol")]
    app = App(args, window)
    app.send("frames 30")
    before = app.cpu_ns()
    answer = app.send(f"frames {n}")
    spent = app.cpu_ns() - before
    assert answer["scene"] == scene, (scene, answer)
    app.finish()
    return spent / n / 1e3  # microseconds


for window, label, n in ((False, "headless, frame step only", frames), (True, "SDL offscreen, step + draw + present",
                                                                        max(60, frames // 4))):
    base = per_frame("plain", window, n)
    print(f"CPU time per frame, {label} ({n} frames; empty scene {base:.1f} us):")
    for scene in scenes:
        t = per_frame(scene, window, n)
        print(f"  {scene:<11} {t:9.1f} us/frame   ratio to the empty scene {t / base:6.2f}")
PY
