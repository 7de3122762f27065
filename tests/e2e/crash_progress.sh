#!/usr/bin/env bash
# A scripted learner plays quizzes through `kidwords --headless --data-dir DIR`
# (the real SQLite store) while the process is killed with SIGKILL at random
# moments. After every restart the store must open, and every answer whose
# reply had been received must be in it: the stored counters of each word are
# exactly the learner's tally, or the tally plus the one answer that was sent
# when the kill came (it may or may not have been saved).
#
#   tests/e2e/crash_progress.sh BINARY SOURCE_DIR [KILLS] [SEED]
#
# KILLS defaults to 20 (the CTest run, well under a minute); run it with 200 or
# more for the long form. SEED makes a run repeatable (default: random, printed).
set -euo pipefail
bin=$1
src=$2
kills=${3:-20}
seed=${4:-$RANDOM$RANDOM}
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
catalogue="$work/catalogue.json"
"$bin" --catalogue 55 >"$catalogue"

python3 - "$bin" "$work/data" "$catalogue" "$kills" "$seed" <<'PY'
import json, os, random, select, signal, sqlite3, subprocess, sys, time

binary, data_dir, catalogue_file, kills, seed = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
rng = random.Random(seed)
print(f"crash_progress: {kills} kills, seed {seed}", flush=True)

catalogue = json.load(open(catalogue_file))
# The asked word is shown by name; names are unique within a category.
word_by_name = {}
for w in catalogue["words"]:
    key = (w["wordCategoryID"], w["wordName"])
    assert key not in word_by_name, f"two words named {key}"
    word_by_name[key] = w["wordID"]
categories = sorted({w["wordCategoryID"] for w in catalogue["words"]})
plus, minus = 10, -5
COUNTERS = ("answeredCount", "correctCount", "wrongCount", "points")


class Killed(Exception):
    """The process went away (our SIGKILL) before answering."""


class Fail(Exception):
    pass


class App:
    def __init__(self):
        self.proc = subprocess.Popen(
            [binary, "--headless", "--seed", str(rng.randrange(1 << 30)), "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
        self.buffer = b""

    def send(self, line):
        try:
            self.proc.stdin.write((line + "\n").encode())
        except (BrokenPipeError, OSError):
            raise Killed()
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([self.proc.stdout], [], [], 30)
            if not ready:
                raise Fail(f"no answer to {line!r} in 30 s")
            chunk = os.read(self.proc.stdout.fileno(), 1 << 16)
            if not chunk:
                raise Killed()
            self.buffer += chunk
        reply, self.buffer = self.buffer.split(b"\n", 1)
        answer = json.loads(reply)
        if answer.get("fatal"):
            raise Fail(f"fatal answer to {line!r}: {answer}")
        return answer

    def kill(self):
        try:
            self.proc.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass

    def wait(self):
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()
        err = self.proc.stderr.read().decode(errors="replace")
        self.proc.stderr.close()
        return err


def stored_counters(answer):
    """The word counters of a pref-string words answer; {} when nothing is stored yet."""
    if not answer["present"]:
        return {}
    record = json.loads(answer["value"])
    return {(w["wordCategoryID"], w["wordID"]): tuple(w[c] for c in COUNTERS) for w in record["Items"]}


def with_answer(tally, answer):
    (key, correct) = answer
    a, c, w, p = tally.get(key, (0, 0, 0, 0))
    out = dict(tally)
    out[key] = (a + 1, c + (1 if correct else 0), w + (0 if correct else 1), p + (plus if correct else minus))
    return out


def same(stored, tally):
    keys = set(stored) | set(tally)
    return all(stored.get(k, (0, 0, 0, 0)) == tally.get(k, (0, 0, 0, 0)) for k in keys)


def check_file():
    try:
        db = sqlite3.connect("file:" + os.path.join(data_dir, "prefs.sqlite3") + "?mode=rw", uri=True)
        try:
            result = db.execute("PRAGMA integrity_check").fetchone()[0]
        finally:
            db.close()
    except sqlite3.Error as e:
        raise Fail(f"the store does not open after a kill: {e}")
    if result != "ok":
        raise Fail(f"integrity check after a kill: {result}")


def widgets(app):
    return {w["name"]: w for w in app.send("tree")["widgets"] if w["active"]}


def play(app, state):
    """Plays until killed. state["in_flight"] holds the answer being sent."""
    while True:
        scene = app.send("scene")["scene"]
        seen = widgets(app)
        if scene == "play":
            if "btnContinue" in seen:
                app.send("click btnContinue")
                continue
            word = seen.get("txtWord", {}).get("text", "")
            cards = [seen.get(f"btnWord{n}") for n in range(1, 5)]
            if not word.endswith("?") or not all(c and c.get("interactable") for c in cards):
                app.send("frames 30")
                continue
            category = int(cards[0]["picture"].split("/")[1])
            asked = word_by_name[(category, word[:-1])]
            ids = [int(c["picture"].rsplit("/", 1)[1]) for c in cards]
            if asked not in ids:
                raise Fail(f"asked {word!r} ({asked}) is on no card: {ids}")
            correct = rng.random() < 0.7
            pick = ids.index(asked) if correct else rng.choice([i for i, v in enumerate(ids) if v != asked])
            state["in_flight"] = ((category, asked), correct)
            app.send(f"click btnWord{pick + 1}")
            # The reply came: this answer must be kept from now on.
            state["tally"] = with_answer(state["tally"], state["in_flight"])
            state["in_flight"] = None
            state["answers"] += 1
            app.send("frames " + str(rng.choice([1, 60, 130])))
        elif scene == "category":
            app.send(f"click btnCategory{rng.choice(categories)}")
        elif scene == "rate" and "btnMaybe" in seen:
            app.send("click btnMaybe")
        elif "btnPlay" in seen and seen["btnPlay"].get("interactable", True):
            app.send("click btnPlay")
        else:
            app.send("key escape")
            app.send("frames 5")


state = {"tally": {}, "in_flight": None, "answers": 0}
restarts = in_flight_kept = in_flight_lost = 0
try:
    for round_no in range(kills + 1):
        app = App()
        try:
            # The store opened and holds every answer that got its reply.
            stored = stored_counters(app.send("pref-string words"))
            if same(stored, state["tally"]):
                if state["in_flight"] and round_no:
                    in_flight_lost += 1
            elif state["in_flight"] and same(stored, with_answer(state["tally"], state["in_flight"])):
                state["tally"] = stored
                in_flight_kept += 1
            else:
                diff = {k: (stored.get(k), state["tally"].get(k)) for k in set(stored) | set(state["tally"])
                        if stored.get(k, (0, 0, 0, 0)) != state["tally"].get(k, (0, 0, 0, 0))}
                raise Fail(f"after restart {round_no}: stored vs answered (answered, correct, wrong, points): {diff}")
            state["in_flight"] = None
            problems = [l for l in app.send("log")["lines"] if l.startswith("prefs:") or "unreadable" in l]
            if problems:
                raise Fail(f"after restart {round_no}: {problems}")
            restarts += 1 if round_no else 0
            if round_no == kills:
                app.send("quit")
                break
            # Kill at a random moment from now on.
            deadline = time.monotonic() + rng.uniform(0.005, 0.4)
            import threading
            timer = threading.Timer(max(0.0, deadline - time.monotonic()), app.kill)
            timer.start()
            try:
                play(app, state)
            except Killed:
                pass
            finally:
                timer.cancel()
        except Killed:
            pass  # killed while checking: the next round checks again
        finally:
            app.kill()
            err = app.wait()
            if app.proc.returncode not in (0, -signal.SIGKILL):
                raise Fail(f"kidwords ended with {app.proc.returncode}: {err}")
        check_file()
except Fail as e:
    print(f"FAIL: {e} (seed {seed})", file=sys.stderr)
    sys.exit(1)

print(f"crash_progress: ok: {restarts} restarts after SIGKILL, {state['answers']} answers with a reply, all kept; "
      f"the answer in flight at a kill was kept {in_flight_kept} times and not yet saved {in_flight_lost} times; "
      f"{len(state['tally'])} words answered", flush=True)
PY
