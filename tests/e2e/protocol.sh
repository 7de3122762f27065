#!/usr/bin/env bash
# The automation protocol end to end on the built binary: JSON answers, the
# errors it reports, the exit status of quit and of a broken layout.
set -euo pipefail
bin=$1
src=$2
layouts="$src/tests/data/layouts/protocol"
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(printf '%s\n' '# a comment gets no answer' '' scene tree 'click btnGo' 'click btnOff' 'click btnHidden' \
  'click nothing' 'key escape' 'hold space 3' 'frames 2' 'wait 0.5' 'pref-int runCounter' 'pref-string words' \
  log opened sounds 'screenshot x.png' 'bogus' 'frames x' quit 'scene' |
  "$bin" --headless --seed 1 --data-dir "$work/data" --layouts "$layouts" --start plain)
status=$?
[ $status -eq 0 ] || fail "quit ended with status $status"

python3 - "$out" <<'PY'
import json, sys
lines = sys.argv[1].splitlines()
answers = [json.loads(l) for l in lines]
assert len(answers) == 19, f"{len(answers)} answers: one per command up to quit, none for comments: {lines}"
for a in answers:
    assert a["scene"] == "plain", a
ok = [a["ok"] for a in answers]
assert ok == [True, True, True, False, False, False, True, True, True, True, True, True, True, True, True, False, False, False, True], ok
tree = answers[1]["widgets"]
names = [w["name"] for w in tree]
assert names[:3] == ["Canvas", "txtHello", "btnGo"], names
byname = {w["name"]: w for w in tree}
assert byname["txtHello"]["text"] == "<color=green>Hello</color>"
assert byname["btnGo"]["kind"] == "button" and byname["btnGo"]["interactable"] is True and byname["btnGo"]["handler"] == ""
assert byname["btnGo"]["rect"] == [340, 880, 400, 160], byname["btnGo"]["rect"]
assert byname["btnHidden"]["active"] is False
assert byname["imgWord"]["picture"] == "words/1/images/7"
assert "not interactable" in answers[3]["error"], answers[3]
assert "hidden" in answers[4]["error"], answers[4]
assert "no widget" in answers[5]["error"], answers[5]
assert answers[10]["present"] is False and answers[10]["value"] == 0
assert answers[11]["present"] is False and answers[11]["value"] == ""
assert answers[12]["lines"] == [] and answers[13]["items"] == [] and answers[14]["items"] == []
assert "unknown command" in answers[16]["error"]
PY

# A broken layout: one line naming file and widget, exit status 1.
set +e
err=$("$bin" --headless --no-save --layouts "$layouts" --start broken </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ $status -eq 1 ] || fail "broken layout exited with $status"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
case "$err" in
  *broken.json*btnPlay*ClickNowhere*) ;;
  *) fail "message does not name file, widget and handler: $err" ;;
esac

# A missing assets folder is a clear message too.
set +e
err=$("$bin" --headless --no-save --assets "$work/none" </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ $status -eq 1 ] || fail "missing assets exited with $status"
case "$err" in *"$work/none"*) ;; *) fail "no folder in: $err" ;; esac

# A bad command line.
set +e
"$bin" --frobnicate >/dev/null 2>&1
status=$?
set -e
[ $status -eq 2 ] || fail "bad option exited with $status"
echo "protocol: ok"
