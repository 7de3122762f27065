#!/usr/bin/env bash
# The grown-ups' screens in the window build (SDL offscreen driver), phone
# portrait and tablet landscape: the gate over home, "Who is playing?" with
# two children, the grown-ups' screen with its name entry and pictures. Every
# screenshot must exist and must not be blank.
#
#   tests/e2e/sdl_parents.sh BINARY SOURCE_DIR [OUT_DIR]
#
# With OUT_DIR the screenshots are kept there (docs/screenshots/*-390x844.png
# and *-1180x820.png are made this way). Needs ImageMagick's identify.
set -euo pipefail
bin=$1
out=${3:-}
command -v identify >/dev/null || { echo "sdl_parents: needs identify (Debian: imagemagick)"; exit 1; }
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/shots
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

for size in 390x844 1180x820; do
  KIDWORDS_WINDOW_SIZE=$size HOME=$work python3 - "$bin" "$work/data-$size" "$out" "$size" <<'PY'
import json, subprocess, sys
binary, data, out, size = sys.argv[1:]
p = subprocess.Popen([binary, "--script", "-", "--seed", "2", "--data-dir", data],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
def run(line):
    p.stdin.write(line + "\n"); p.stdin.flush()
    answer = json.loads(p.stdout.readline())
    assert answer["ok"], (line, answer)
    return answer
def solve():
    for d in run("gate")["digits"]:
        run("click btnGate%d" % d)
def shot(name):
    run("frames 3"); run("screenshot %s/%s-%s.png" % (out, name, size))
run("wait 1")
run("click btnShare"); shot("gate")
run("click btnGateCancel")
run("click btnProfile"); run("click btnParents"); solve()
run("click btnAddChild"); run("type Anna"); shot("parents-name")
run("click btnNameOk"); shot("parents-pictures")
run("click btnAvatar5"); shot("parents")
run("click btnBack"); run("click btnProfile"); shot("profiles")
run("quit"); p.wait(timeout=30)
PY
done
shots=()
for name in gate profiles parents parents-name parents-pictures; do
  for size in 390x844 1180x820; do shots+=("$out/$name-$size.png"); done
done
for f in "${shots[@]}"; do
  colours=$(identify -format '%k' "$f")
  [ "$colours" -gt 20 ] || { echo "sdl_parents: $f looks blank ($colours colours)"; exit 1; }
done
echo "sdl_parents: ${#shots[@]} screenshots"
