#!/usr/bin/env bash
# Walks the window build (SDL offscreen driver, no display) through all ten
# screens the way a child would - home, a quiz to its end, the review, the
# learning screen, stats, settings, rating and quitting - and takes a
# screenshot of each. Every screenshot must exist and must not be blank.
#
#   tests/e2e/sdl_screens.sh BINARY SOURCE_DIR [OUT_DIR]
#
# With OUT_DIR the screenshots are kept there (docs/screenshots is made this
# way, with KIDWORDS_WINDOW_SIZE=720x1280). Needs ImageMagick's identify.
set -euo pipefail
bin=$1
src=$2
out=${3:-}
command -v identify >/dev/null || { echo "sdl_screens: needs identify (Debian: imagemagick)"; exit 1; }
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/shots
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

. "$src/tests/e2e/lib/screen_walk.sh"

{
  screen_walk "$out" ""
  # Leaving a lesson may show an interstitial: it is closed as a child would.
  echo "key escape"
  echo "frames 20"
  echo "click btnCloseAd"
  echo "frames 10"
  echo "key escape"
  echo "frames 20"
  echo "click btnCloseAd"
  echo "frames 10"
  # The back key on the home screen asks whether to quit.
  echo "key escape"
  echo "frames 30"
  echo "screenshot $out/quit.png"
  echo "quit"
} >"$work/script"

"$bin" --no-save --seed 3 --script "$work/script" >"$work/out.jsonl" 2>"$work/err.txt" || {
  echo "sdl_screens: the window build failed"; cat "$work/err.txt"; exit 1; }
# The rating screen comes by itself every few visits of the home screen: it is
# opened directly.
printf 'frames 30\nscreenshot %s\nquit\n' "$out/rate.png" |
  "$bin" --no-save --seed 3 --start rate --script - >>"$work/out.jsonl" 2>>"$work/err.txt" || {
  echo "sdl_screens: the window build failed on the rating screen"; cat "$work/err.txt"; exit 1; }

status=0
for scene in start category play playResult playReview stats settings rate quit learn; do
  file=$out/$scene.png
  if ! grep -q "\"scene\":\"$scene\",\"file\"" "$work/out.jsonl"; then
    echo "sdl_screens: no screenshot of $scene taken in that scene"; status=1; continue
  fi
  sd=$(identify -format "%[fx:standard_deviation]" "$file")
  echo "sdl_screens: $scene.png $(identify -format "%wx%h" "$file"), standard deviation $sd"
  if awk -v sd="$sd" 'BEGIN { exit !(sd < 0.05) }'; then
    echo "sdl_screens: $scene.png is blank"; status=1
  fi
done
if [ $status -ne 0 ]; then
  grep '"ok":false' "$work/out.jsonl" || true
fi
exit $status
