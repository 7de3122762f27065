#!/usr/bin/env bash
# A whole quiz through the automation protocol: home -> Play -> category 1,
# ten questions answered from what `tree` shows (the asked word in "txtWord",
# each card's picture path), some right and some wrong on purpose; then the
# result screen's numbers, the progress record under "words", and the same
# progress after a restart on the same data directory.
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT

"$bin" --catalogue 55 >"$work/catalogue.json"

python3 - "$bin" "$work/data" "$work/catalogue.json" <<'PY'
import json, subprocess, sys

binary, data_dir, catalogue_file = sys.argv[1:4]
catalogue = json.load(open(catalogue_file))
# The asked word is shown by name; the cards by picture path: map names to ids.
ids_by_name = {w["wordName"]: w["wordID"] for w in catalogue["words"] if w["wordCategoryID"] == 1}
names_by_id = {i: n for n, i in ids_by_name.items()}


class App:
    def __init__(self, seed):
        self.p = subprocess.Popen([binary, "--headless", "--seed", str(seed), "--data-dir", data_dir],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def cmd(self, line, ok=True):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline()
        assert answer, f"no answer to {line!r}"
        a = json.loads(answer)
        if ok:
            assert a["ok"], f"{line!r}: {a}"
        return a

    def widgets(self):
        return {w["name"]: w for w in self.cmd("tree")["widgets"] if w["active"]}

    def close_interstitial(self):
        if "btnCloseAd" in self.widgets():
            self.cmd("click btnCloseAd")

    def quit(self):
        self.cmd("quit")
        assert self.p.wait(timeout=30) == 0


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


app = App(seed=11)
assert app.cmd("scene")["scene"] == "start"
app.cmd("frames 2")
assert app.cmd("click btnPlay")["scene"] == "category"
assert app.cmd("click-handler ClickCategoryButton(1)")["scene"] == "play"

# Right on questions 1, 2, 4, 7, 9; wrong on the others: 5 right, 5 wrong.
plan = [True, True, False, True, False, False, True, False, True, False]
asked_ids = []
for q, right in enumerate(plan, start=1):
    w = app.widgets()
    if w["txtQuestionNo"]["text"] != f"Question {q} of 10":
        fail(f"question label {w['txtQuestionNo']['text']!r} at question {q}")
    word = w["txtWord"]["text"]
    if not word.endswith("?"):
        fail(f"asked word {word!r} lacks its question mark")
    asked = ids_by_name[word[:-1]]
    cards = {}
    for n in range(1, 5):
        picture = w[f"btnWord{n}"]["picture"]
        prefix = "words/1/images/"
        if not picture.startswith(prefix):
            fail(f"card {n} shows {picture!r}")
        cards[n] = int(picture[len(prefix):])
    if len(set(cards.values())) != 4:
        fail(f"question {q}: cards {cards} are not four different words")
    if asked not in cards.values():
        fail(f"question {q}: asked word {asked} is on no card {cards}")
    pick = next(n for n, i in cards.items() if (i == asked) == right)
    app.cmd(f"click btnWord{pick}")
    message = app.widgets()["txtMessage"]["text"]
    expected = "<color=green>Correct! +10</color>" if right else "<color=red>Wrong! -5</color>"
    if message != expected:
        fail(f"question {q}: message {message!r}")
    # Saved at once, before the next question.
    stored = json.loads(app.cmd("pref-string words")["value"])["Items"]
    if sum(x["answeredCount"] for x in stored) != q:
        fail(f"after question {q} the record holds {sum(x['answeredCount'] for x in stored)} answers")
    asked_ids.append(asked)
    if "panelMastered" in app.widgets():
        # A word just reached 30 points: the quiz waits for the child.
        app.cmd("click btnContinue")
        app.cmd("frames 1")
    else:
        app.cmd("wait 2")

a = app.cmd("scene")
if a["scene"] != "playResult":
    fail(f"after the last answer the scene is {a['scene']}")
app.close_interstitial()
w = app.widgets()
right = sum(plan)
checks = {"txtPlayCorrect": str(right), "txtPlayWrong": str(10 - right), "txtPlayPoint": str(15 * right - 50),
          "txtTotalPoints": f"{15 * right - 50} pts", "txtCategory": "Category: Easy"}
for name, value in checks.items():
    if w[name]["text"] != value:
        fail(f"result {name} shows {w[name]['text']!r}, expected {value!r}")
played = [s["clip"] for s in app.cmd("sounds")["items"]]
if "sounds/finish" not in played:
    fail(f"no finish sound: {played}")

# The record holds exactly the answers given, word by word.
stored = json.loads(app.cmd("pref-string words")["value"])["Items"]
if len(stored) != 41:
    fail(f"the record holds {len(stored)} words")
expected_points = {}
for asked, r in zip(asked_ids, plan):
    expected_points[asked] = expected_points.get(asked, 0) + (10 if r else -5)
for x in stored:
    want = expected_points.get(x["wordID"], 0) if x["wordCategoryID"] == 1 else 0
    if x["points"] != want:
        fail(f"word {x['wordCategoryID']}/{x['wordID']} has {x['points']} points, expected {want}")
    if x["answeredCount"] != x["correctCount"] + x["wrongCount"]:
        fail(f"word {x} counters do not add up")
record_before = stored

# The review lists the category, most points first.
assert app.cmd("click btnReview")["scene"] == "playReview"
rows = [wd for wd in app.cmd("tree")["widgets"] if wd["name"] == "col1" and wd["active"]]
if len(rows) != 15:
    fail(f"review shows {len(rows)} rows")
top = max(expected_points.values())
if top > 0:
    first = rows[0]["text"]
    if expected_points.get(ids_by_name[first], 0) != top:
        fail(f"review starts with {first!r}, not a word with {top} points")
app.quit()

# A new run on the same data directory finds the progress again.
app = App(seed=12)
app.cmd("frames 2")
stored = json.loads(app.cmd("pref-string words")["value"])["Items"]
if stored != record_before:
    fail("the record changed across the restart")
home = " ".join(wd["text"] for wd in app.cmd("tree")["widgets"] if wd["active"] and wd["kind"] == "text")
if str(15 * right - 50) not in home:
    fail(f"the home screen does not show the {15 * right - 50} points: {home!r}")
assert app.cmd("click btnPlay")["scene"] == "category"
assert app.cmd("click-handler ClickCategoryButton(1)")["scene"] == "play"
w = app.widgets()
if w["txtQuestionNo"]["text"] != "Question 1 of 10":
    fail("a new quiz after the restart does not start at question 1")
app.quit()
print("play quiz end to end: ok")
PY
