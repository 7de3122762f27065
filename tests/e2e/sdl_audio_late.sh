#!/usr/bin/env bash
# Sound opens after the first frame: the binary does not link SDL_mixer (its
# dozen decoder and sound-server libraries would load before main), the
# home screen's first frame plays nothing, and SDL_mixer is loaded after the
# answer to the first command, with the sound output then open (dummy driver).
#
#   tests/e2e/sdl_audio_late.sh BINARY SOURCE_DIR
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if command -v readelf >/dev/null; then
  readelf -d "$bin" | grep -q 'NEEDED.*libSDL2_mixer' && fail "the binary links SDL_mixer"
fi

# The loader's trace of the libraries it loads goes to the same pipe as the
# answers, in the order both were written.
out=$(printf 'frames 1\nsounds\nlog\nquit\n' |
  LD_DEBUG=files SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KIDWORDS_WINDOW_SIZE=540x960 \
    "$bin" --script - --seed 1 --data-dir "$work/data" 2>&1)
python3 - "$out" <<'PY'
import json, sys
lines = sys.argv[1].splitlines()
answers = [(i, json.loads(l)) for i, l in enumerate(lines) if l.startswith("{")]
assert len(answers) == 4, lines
first = answers[0][0]
mixer = [i for i, l in enumerate(lines) if "file=libSDL2_mixer-2.0.so.0" in l]
assert mixer, "SDL_mixer was never loaded"
assert mixer[0] > first, "SDL_mixer loaded before the first frame's answer"
assert answers[0][1]["scene"] == "start", answers[0]
assert answers[1][1]["items"] == [], f"the home screen played {answers[1][1]['items']}"
said = [l for l in answers[2][1]["lines"] if l.startswith("audio:")]
assert not said, f"sound did not open: {said}"
PY
echo "sdl_audio_late: ok"
