#!/usr/bin/env bash
# A run with a fixed --seed repeats exactly: quizzes are played until one has
# drawn its words at random (a quiz in four does) and one more after it, with
# the progress of each answer changing the next pools; a second run with the
# same seed, the same commands and a fresh data folder must give the same
# answers, byte for byte: the same words asked, the same cards in the same
# places, the same log.
#
#   tests/e2e/seed_repeat.sh BINARY SOURCE_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$work" <<'PY'
import json, subprocess, sys

binary, work = sys.argv[1:3]
QUESTION = ["tree", "log", "click btnWord1", "frames 130"]


def run(name, commands):
    proc = subprocess.run([binary, "--headless", "--seed", "7", "--data-dir", f"{work}/{name}"],
                          input="\n".join(commands + ["quit"]) + "\n", capture_output=True, text=True, timeout=300)
    assert proc.returncode == 0, (name, proc.returncode, proc.stderr[-500:])
    return proc.stdout


def quizzes(n):
    commands = ["click btnPlay", "click btnCategory1", "frames 130"]
    for q in range(n):
        if q:
            commands += ["click btnPlay", "frames 130"]  # the result screen's "play again"
        commands += QUESTION * 10 + ["frames 200", "log"]
    return commands


# How many quizzes until a random pool: the first run finds out, growing.
for n in range(1, 21):
    first = run("first", quizzes(n))
    if '"get random"' in first:
        break
    subprocess.run(["rm", "-rf", f"{work}/first"], check=True)
else:
    sys.exit("seed_repeat: no quiz in 20 drew its words at random")
commands = quizzes(n + 1)
subprocess.run(["rm", "-rf", f"{work}/first"], check=True)
first = run("first", commands)
second = run("second", commands)
if first != second:
    a, b = first.splitlines(), second.splitlines()
    i = next(i for i in range(min(len(a), len(b))) if a[i] != b[i])
    sys.exit(f"seed_repeat: the runs part at answer {i + 1} of {len(a)}:\n  {a[i][:300]}\n  {b[i][:300]}")
print(f"seed_repeat: ok, {n + 1} quizzes ({first.count('get random')} with a random pool) repeat exactly")
PY
