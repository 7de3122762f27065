#!/usr/bin/env bash
# A quiz in the window build (offscreen driver) turned from portrait to
# landscape in the middle: the window starts as a 390 x 844 phone, the first
# answers are given, the window becomes 1280 x 720, and the rest of the quiz
# is answered correctly from what `tree` shows. The turn must keep the quiz
# where it was (question number, points) and put the cards side by side; at
# the end the result screen counts every answer as right.
set -euo pipefail
bin=$1
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=390x844

"$bin" --catalogue 55 >"$work/catalogue.json"

python3 - "$bin" "$work" <<'PY'
import json, subprocess, sys

binary, work = sys.argv[1:3]
catalogue = json.load(open(f"{work}/catalogue.json"))
ids_by_name = {w["wordName"]: w["wordID"] for w in catalogue["words"] if w["wordCategoryID"] == 1}


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


p = subprocess.Popen([binary, "--seed", "5", "--data-dir", f"{work}/data", "--script", "-"],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)


def cmd(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()
    answer = p.stdout.readline()
    if not answer:
        fail(f"no answer to {line!r}")
    a = json.loads(answer)
    if not a["ok"]:
        fail(f"{line!r}: {a}")
    return a


def widgets():
    return {w["name"]: w for w in cmd("tree")["widgets"] if w["active"]}


def answer_correctly():
    w = widgets()
    asked = ids_by_name[w["txtWord"]["text"].rstrip("?")]
    for n in range(1, 5):
        if w[f"btnWord{n}"]["picture"] == f"words/1/images/{asked}":
            cmd(f"click btnWord{n}")
            cmd("wait 2.5")
            return
    fail(f"no card shows the asked word {asked}")


cmd("frames 5")
cmd("click btnPlay")
cmd("click btnCategory1")
cmd("frames 10")
for _ in range(4):
    answer_correctly()
before = widgets()
if before["txtQuestionNo"]["text"] != "Question 5 of 10" or before["txtPlayPoint"]["text"] != "40":
    fail(f"before the turn: {before['txtQuestionNo']['text']!r}, {before['txtPlayPoint']['text']!r}")
cards_before = [before[f"btnWord{n}"]["picture"] for n in range(1, 5)]

cmd("resize 1280x720")
cmd("screenshot " + f"{work}/turned.png")
after = widgets()
if after["txtQuestionNo"]["text"] != "Question 5 of 10" or after["txtPlayPoint"]["text"] != "40":
    fail("the turn changed the quiz: " + after["txtQuestionNo"]["text"] + ", " + after["txtPlayPoint"]["text"])
if [after[f"btnWord{n}"]["picture"] for n in range(1, 5)] != cards_before:
    fail("the turn changed the cards")
# Landscape: the canvas is 1080 high and the cards of one row sit side by side.
r1, r2 = after["btnWord1"]["rect"], after["btnWord2"]["rect"]
canvas_h = 1080
for n in range(1, 5):
    x, y, w, h = after[f"btnWord{n}"]["rect"]
    if y < 0 or y + h > canvas_h:
        fail(f"btnWord{n} {after[f'btnWord{n}']['rect']} leaves the landscape canvas")
if abs(r1[1] - r2[1]) > 1 or r2[0] <= r1[0] + r1[2] - 1:
    fail(f"cards 1 and 2 are not side by side: {r1} {r2}")

for _ in range(6):
    answer_correctly()
cmd("wait 1")
if "btnCloseAd" in widgets():
    cmd("click btnCloseAd")
cmd("frames 5")
result = widgets()
if cmd("scene")["scene"] != "playResult":
    fail("the quiz did not end on the result screen")
texts = {n: w["text"] for n, w in result.items() if w.get("text")}
if texts.get("txtPlayCorrect") != "10" or texts.get("txtPlayWrong") != "0":
    fail(f"result after the turn: {texts}")
cmd("quit")
if p.wait(timeout=30) != 0:
    fail("the window build did not end with status 0")
print("sdl_resize_quiz: 10 of 10 right, turned at question 5")
PY
