#!/usr/bin/env bash
# The window build, under SDL's offscreen video driver (no display), is driven
# through the automation protocol from the home screen into a quiz. Its
# screenshots must not be blank, and every answer card must show its word's
# picture where the layout puts the card: the screenshot cropped to the card's
# rect from `tree` must look like that picture (and not like the screen's
# background or another card's picture).
#
#   tests/e2e/sdl_quiz.sh BINARY SOURCE_DIR
#
# Needs ImageMagick (convert, compare, identify) and python3 (no imaging module).
set -euo pipefail
bin=$1
src=$2
for tool in convert compare identify python3; do
  command -v "$tool" >/dev/null || { echo "sdl_quiz: needs $tool (Debian: imagemagick, python3)"; exit 1; }
done
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset KIDWORDS_WINDOW_SIZE
cat >"$work/script" <<EOF
screenshot $work/start.png
click btnPlay
frames 5
click btnCategory1
frames 30
tree
screenshot $work/play.png
quit
EOF
if ! "$bin" --no-save --seed 7 --script "$work/script" >"$work/out.jsonl" 2>"$work/err.txt"; then
  echo "sdl_quiz: the window build failed"; cat "$work/err.txt"; cat "$work/out.jsonl"; exit 1
fi

python3 - "$work" "$src" <<'PY'
import json, subprocess, sys

work, src = sys.argv[1], sys.argv[2]
answers = [json.loads(l) for l in open(f"{work}/out.jsonl") if l.strip()]
failed = [a for a in answers if not a["ok"]]
assert not failed, f"commands failed: {failed}"
assert answers[-2]["scene"] == "play", f"not in the quiz: {answers[-2]['scene']}"
tree = next(a for a in answers if "widgets" in a)

def run(*args):
    p = subprocess.run(args, capture_output=True, text=True)
    return p.stdout.strip(), p.stderr.strip()

def size(png):
    w, h = run("identify", "-format", "%w %h", png)[0].split()
    return int(w), int(h)

def stddev(png, crop=None):
    args = ["convert", png] + (["-crop", crop, "+repage"] if crop else []) + ["-colorspace", "Gray", "-format", "%[fx:standard_deviation]", "info:"]
    return float(run(*args)[0])

def rmse(a, b):
    # compare prints "absolute (normalised)" on stderr.
    err = run("compare", "-metric", "RMSE", a, b, "null:")[1]
    return float(err.split("(")[1].rstrip(")"))

problems = []
for shot in ("start", "play"):
    sd = stddev(f"{work}/{shot}.png")
    print(f"sdl_quiz: {shot}.png grey standard deviation {sd:.3f}")
    if sd < 0.05:
        problems.append(f"{shot}.png is blank (standard deviation {sd:.3f})")

play = f"{work}/play.png"
W, H = size(play)
scale = min(W / 1080, H / 1920)
ox, oy = (W - 1080 * scale) / 2, (H - 1920 * scale) / 2
background = f"{work}/background.png"
run("convert", f"{src}/assets/words/background.png", "-resize", f"{int(1080*scale)}x{int(1920*scale)}!",
    "-background", "black", "-gravity", "center", "-extent", f"{W}x{H}", background)

cards = [w for w in tree["widgets"] if w["name"].startswith("btnWord") and w["active"]]
if len(cards) != 4:
    problems.append(f"expected 4 answer cards, found {[c['name'] for c in cards]}")
pictures = {}
for c in cards:
    x, y, w, h = c["rect"]
    px, py, pw, ph = round(ox + x * scale), round(oy + y * scale), round(w * scale), round(h * scale)
    crop = f"{pw}x{ph}+{px}+{py}"
    shot = f"{work}/{c['name']}.png"
    run("convert", play, "-crop", crop, "+repage", shot)
    behind = f"{work}/{c['name']}-behind.png"
    run("convert", background, "-crop", crop, "+repage", behind)
    # The picture as the card draws it: fitted into the rect, on the colour
    # that shows in the crop's corner (the card under the picture's clear parts).
    corner = run("convert", shot, "-format", "%[pixel:p{2,2}]", "info:")[0]
    pictures[c["name"]] = c["picture"]
    want = f"{work}/{c['name']}-want.png"
    run("convert", f"{src}/assets/{c['picture']}.png", "-background", corner, "-flatten",
        "-resize", f"{pw}x{ph}", "-gravity", "center", "-extent", f"{pw}x{ph}", want)
    c["files"] = (shot, behind, want)

for c in cards:
    shot, behind, want = c["files"]
    sd = stddev(shot)
    to_picture, to_background = rmse(shot, want), rmse(shot, behind)
    others = [rmse(shot, o["files"][2]) for o in cards if o is not c and o["picture"] != c["picture"]]
    print(f"sdl_quiz: {c['name']} ({c['picture']}) sd {sd:.3f}, off its picture {to_picture:.3f}, "
          f"off the background {to_background:.3f}, off other pictures {min(others) if others else 1:.3f}")
    if sd < 0.02:
        problems.append(f"{c['name']}: its rect is plain (sd {sd:.3f})")
    if to_picture > 0.12:
        problems.append(f"{c['name']}: the rect does not show {c['picture']} (RMSE {to_picture:.3f})")
    if to_background < 2 * to_picture:
        problems.append(f"{c['name']}: the rect looks like the background (RMSE {to_background:.3f})")
    if others and min(others) < 1.5 * to_picture:
        problems.append(f"{c['name']}: the rect looks as much like another card's picture")

if problems:
    print("sdl_quiz: FAILED\n  " + "\n  ".join(problems))
    sys.exit(1)
print("sdl_quiz: ok")
PY
