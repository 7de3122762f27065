#!/usr/bin/env bash
# The grown-up gate, the children and the progress file through the
# automation protocol on the built binary: a child's progress exported in one
# data folder and imported in a fresh one holds the same stored values, byte
# for byte; files that cannot be used change nothing and say why in one line.
set -euo pipefail
bin=$1
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$work" <<'PY'
import json, os, sqlite3, subprocess, sys

binary, work = sys.argv[1], sys.argv[2]

class App:
    def __init__(self, data):
        env = dict(os.environ, HOME=work)
        self.p = subprocess.Popen([binary, "--headless", "--seed", "4", "--data-dir", data],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
    def __call__(self, line, ok=True):
        self.p.stdin.write(line + "\n"); self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if ok is not None:
            assert answer["ok"] == ok, (line, answer)
        return answer
    def past_gate(self, button):
        self("click " + button)
        gate = self("gate")
        assert gate["open"] and len(gate["digits"]) == 2, gate
        for d in gate["digits"]:
            self("key %d" % d)
        assert self("gate")["open"] is False
    def close(self):
        self("quit"); self.p.wait(timeout=30)

def rows(data, name):
    db = sqlite3.connect("file:%s/%s?mode=ro" % (data, name), uri=True)
    out = sorted(db.execute("SELECT key, kind, int_value, text_value FROM prefs"))
    db.close()
    return out

first, second = os.path.join(work, "first"), os.path.join(work, "second")
progress = os.path.join(work, "anna.json")

# A child plays half a quiz in the first data folder, then a grown-up exports.
a = App(first)
a("wait 0.5")
a("click btnPlay"); a("click btnCategory1")
for n in range(5):
    a("click btnWord%d" % (n % 4 + 1)); a("wait 2.1")
a("key escape"); a("wait 0.5")
a("click btnCloseAd", ok=None); a("click btnBack")
assert a("scene")["scene"] == "start"
# Unsolved, nothing opens: a wrong digit returns home.
a("click btnRate"); gate = a("gate")
a("key %d" % (gate["digits"][0] % 9 + 1)); assert a("opened")["items"] == [] and a("scene")["scene"] == "start"
a("export %s" % progress, ok=False)  # only on the parents' screen
a("click btnProfile"); a.past_gate("btnParents")
assert a("scene")["scene"] == "parents"
assert a("export %s" % progress)["status"] == "Saved to " + progress
assert a("profiles")["children"] == [{"id": 1, "name": "", "shown": "Player 1", "avatar": 1, "active": True}]
a.close()
exported = rows(first, "prefs.sqlite3")
assert any(r[0] == "words" for r in exported), exported

# A fresh data folder: a new child Anna, then the import replaces her progress.
b = App(second)
b("wait 0.5"); b("click btnProfile"); b.past_gate("btnParents")
b("click btnAddChild"); b("type Anna"); b("click btnNameOk"); b("click btnAvatar6")
children = b("profiles")["children"]
assert [c["shown"] for c in children] == ["Player 1", "Anna"] and children[1]["active"], children
bad = {
    "not-json.json": "The file is not a progress file: it is not JSON text.",
    "truncated.json": "The file is cut short: it ends in the middle.",
    "version.json": "The file is version 9; this app reads version 1.",
    "types.json": "\"runCounter\" must be a whole number.",
    "other-app.json": "The file belongs to another app (Fruits in French).",
    "huge.json": "The file is too big to be a progress file (over 1 MB).",
}
good = open(progress).read()
doc = json.loads(good)
files = {
    "not-json.json": "hello",
    "truncated.json": good[: len(good) // 2],
    "version.json": json.dumps(dict(doc, version=9)),
    "types.json": json.dumps(dict(doc, entries=dict(doc["entries"], runCounter={"int": "many"}))),
    "other-app.json": json.dumps(dict(doc, app=3)),
    "huge.json": good + " " * (1024 * 1024),
}
for name, text in files.items():
    path = os.path.join(work, name)
    open(path, "w").write(text)
    answer = b("import " + path, ok=False)
    assert answer["error"] == bad[name], (name, answer)
    assert "\n" not in answer["error"]
    assert b("tree")["widgets"] and not any(w["name"] == "panelConfirm" and w["active"] for w in b("tree")["widgets"])
assert not os.path.exists(os.path.join(second, "child-2.sqlite3")) or rows(second, "child-2.sqlite3") == []
answer = b("import " + progress)
assert answer["status"] == "Read " + progress, answer
b("click btnConfirmYes")
b.close()
imported = rows(second, "child-2.sqlite3")
assert imported == exported, (imported, exported)
assert rows(second, "prefs.sqlite3") != imported  # Player 1 of the second folder is untouched
print("parents: ok")
PY
