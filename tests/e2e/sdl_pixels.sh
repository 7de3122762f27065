#!/usr/bin/env bash
# The main screens of the window build, drawn pixel for pixel as in the
# reference pictures of tests/data/pixels/: home, levels, learning, a quiz
# question, the same question after a turn to landscape, the result, the review, stats
# and settings, on a phone held upright (390x844) and a laptop (1280x720),
# offscreen driver, fixed seed. It guards every change to how pictures,
# text and widgets are drawn: a change that was meant to look the same must
# keep every pixel.
#
#   tests/e2e/sdl_pixels.sh BINARY SOURCE_DIR            compare
#   tests/e2e/sdl_pixels.sh BINARY SOURCE_DIR --update   re-make the references
#
# Re-make the references (and look at them) in the same commit as a change
# that is meant to alter what a screen shows: a new picture, font, layout
# or colour. Differing screens are kept in $KIDWORDS_PIXELS_OUT (default: a
# scratch folder, removed) with a diff picture beside each.
# Needs ImageMagick (compare) and optipng for --update.
set -euo pipefail
bin=$1
src=$2
mode=${3:-compare}
refs=$src/tests/data/pixels
command -v compare >/dev/null || { echo "sdl_pixels: needs compare (Debian: imagemagick)"; exit 1; }
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
out=${KIDWORDS_PIXELS_OUT:-$work/shots}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

. "$src/tests/e2e/lib/screen_walk.sh"

# One walk through the screens at SIZE, the question turned to TURN and back.
walk() {
  local size=$1 turn=$2 dir=$3
  {
    screen_walk "$dir" "-$size" "$size" "$turn"
    echo "quit"
  } >"$work/script-$size"
  KIDWORDS_WINDOW_SIZE=$size "$bin" --no-save --seed 3 --script "$work/script-$size" >"$work/out-$size.jsonl" \
    2>"$work/err-$size.txt" || {
    echo "sdl_pixels: the window build failed at $size"
    cat "$work/err-$size.txt"
    grep '"ok":false' "$work/out-$size.jsonl" || true
    exit 1
  }
  # Answers after the quiz's end are refused (no cards on the result screen); nothing else may be.
  if grep '"ok":false' "$work/out-$size.jsonl" | grep -v 'no widget named \\"btnWord'; then
    echo "sdl_pixels: a step of the walk at $size was refused"
    exit 1
  fi
}

# The two walks run side by side (each is a few thousand drawn frames).
walk 390x844 1180x820 "$out" &
portrait=$!
walk 1280x720 820x1180 "$out" &
landscape=$!
wait $portrait
wait $landscape

if [ "$mode" = "--update" ]; then
  mkdir -p "$refs"
  rm -f "$refs"/*.png
  for f in "$out"/*.png; do
    cp "$f" "$refs/"
    optipng -quiet -o2 -strip all "$refs/$(basename "$f")"
  done
  echo "sdl_pixels: $(ls "$refs" | wc -l) references written to $refs"
  exit 0
fi

status=0
for ref in "$refs"/*.png; do
  name=$(basename "$ref")
  shot=$out/$name
  if [ ! -f "$shot" ]; then
    echo "sdl_pixels: $name was not taken"
    status=1
    continue
  fi
  # AE: the number of pixels that differ at all (no fuzz: exact).
  differing=$(compare -metric AE "$ref" "$shot" "$out/diff-$name" 2>&1 >/dev/null || true)
  if [ "$differing" != "0" ]; then
    echo "sdl_pixels: $name differs from its reference in $differing pixels"
    status=1
  fi
done
count=$(ls "$refs"/*.png | wc -l)
[ "$count" -ge 18 ] || { echo "sdl_pixels: only $count references in $refs"; status=1; }
if [ $status -eq 0 ]; then
  echo "sdl_pixels: $count screens identical to their references"
else
  echo "sdl_pixels: to keep the differing screens: KIDWORDS_PIXELS_OUT=DIR; to accept a meant change: $0 BINARY SOURCE_DIR --update"
fi
exit $status
