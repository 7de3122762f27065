#!/usr/bin/env bash
# The drawings' raster cache in the window build (SDL offscreen driver): the
# first start rasterises the home screen's avatar with SDL_image and keeps
# the raster; a later start reads it back without loading SDL_image at all
# and draws the same pixels.
#
#   tests/e2e/sdl_drawing_cache.sh BINARY SOURCE_DIR
#
# Needs ImageMagick's compare.
set -euo pipefail
bin=$1
command -v compare >/dev/null || { echo "sdl_drawing_cache: needs compare (Debian: imagemagick)"; exit 1; }
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=390x844

start() {  # NAME: one start to the home screen, its screenshot and the loader's list of files
  printf 'frames 20\nscreenshot %s\nquit\n' "$work/$1.png" |
    LD_DEBUG=files "$bin" --no-save --seed 1 --script - >"$work/$1.jsonl" 2>"$work/$1.log" || {
    echo "sdl_drawing_cache: the $1 start failed"; grep -v '^ *[0-9]*:' "$work/$1.log"; exit 1; }
  [ -s "$work/$1.png" ] || { echo "sdl_drawing_cache: no screenshot of the $1 start"; exit 1; }
}
loads_sdl_image() { grep -q 'file=libSDL2_image' "$work/$1.log"; }

start first
loads_sdl_image first || { echo "sdl_drawing_cache: the first start did not load SDL_image to rasterise"; exit 1; }
rasters=$(find "$XDG_CACHE_HOME/kidwords/drawings" -name '*.png' | wc -l)
[ "$rasters" -ge 1 ] || { echo "sdl_drawing_cache: the first start kept no raster"; exit 1; }
start second
if loads_sdl_image second; then
  echo "sdl_drawing_cache: the second start loaded SDL_image though its raster was kept"
  grep 'file=libSDL2_image' "$work/second.log" | head -3
  exit 1
fi
differing=$(compare -metric AE "$work/first.png" "$work/second.png" /dev/null 2>&1 || true)
[ "$differing" = "0" ] || { echo "sdl_drawing_cache: the second start drew $differing pixels otherwise"; exit 1; }
echo "sdl_drawing_cache: $rasters raster(s) kept; the second start drew the same without SDL_image"
