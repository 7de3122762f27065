#!/usr/bin/env bash
# Bad input to the real binary, one case after another: unreadable progress
# records in the real store, a data folder that is a file, read-only or full,
# an assets folder without pictures and sounds, a missing or broken layout on
# the way. Each must end in a clear message or the documented fallback, with
# no crash and nothing already saved lost. Also: the data folder and the
# database are private to the user; with no display the window build stops
# with one line, and with no sound card it plays silent without a word from
# the sound libraries.
#
#   tests/e2e/bad_input.sh BINARY SOURCE_DIR
#
# The read-only and full cases mount a small tmpfs when they may (root);
# otherwise (or with BAD_INPUT_NO_MOUNT=1) a write-protected folder and a file
# size limit stand in for them.
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$bin" --catalogue 55 >"$work/catalogue.json"

# Mounts a tmpfs of SIZE at DIR; false when this process may not mount.
try_mount() {
  mkdir -p "$2"
  if mount -t tmpfs -o "size=$1,mode=0700" tmpfs "$2" 2>/dev/null; then
    mounts+=("$2")
    return 0
  fi
  return 1
}
if [ -z "${BAD_INPUT_NO_MOUNT:-}" ] && try_mount 64k "$work/probe"; then can_mount=1; else can_mount=0; fi

export BIN=$bin SRC=$src WORK=$work CAN_MOUNT=$can_mount
python3 - <<'PY'
import json, os, shutil, signal, sqlite3, stat, subprocess, sys

BIN, SRC, WORK = os.environ["BIN"], os.environ["SRC"], os.environ["WORK"]
CAN_MOUNT = os.environ["CAN_MOUNT"] == "1"
catalogue = json.load(open(os.path.join(WORK, "catalogue.json")))
word_by_name = {(w["wordCategoryID"], w["wordName"]): w["wordID"] for w in catalogue["words"]}
failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")
    print(f"FAIL {case}: {message}", file=sys.stderr)


def run(args, commands, preexec=None, timeout=120, binary=None):
    """Runs kidwords --headless with the commands; (answers, stderr, status)."""
    proc = subprocess.run([binary or BIN, "--headless", "--seed", "7"] + args, input="\n".join(commands) + "\n",
                          capture_output=True, text=True, timeout=timeout, preexec_fn=preexec)
    answers = [json.loads(line) for line in proc.stdout.splitlines() if line.strip()]
    return answers, proc.stderr, proc.returncode


def crashed(status):
    return status < 0 or status > 2  # a signal, or a sanitizer's exit code


def quiz_commands(answers):
    """Home -> category 1 -> `answers` answers, each on the first card."""
    cmds = ["click btnPlay", "click btnCategory1", "frames 130"]
    for _ in range(answers):
        cmds += ["click btnWord1", "frames 130"]
    return cmds


def stored(db_path):
    """Every entry of a database file, as {key: value}; read-only."""
    db = sqlite3.connect("file:" + db_path + "?mode=ro", uri=True)
    try:
        assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
        return {k: (i if kind == 0 else t) for k, kind, i, t in db.execute("SELECT key, kind, int_value, text_value FROM prefs")}
    finally:
        db.close()


def answered(record_text):
    return sum(w["answeredCount"] for w in json.loads(record_text)["Items"])


def log_lines(answers):
    return [l for a in answers if "lines" in a for l in a["lines"]]


def fresh_store(name, answers=3):
    """A data folder holding the progress of `answers` answers."""
    data = os.path.join(WORK, name)
    out, err, status = run(["--data-dir", data], quiz_commands(answers) + ["quit"])
    assert status == 0, (status, err)
    values = stored(os.path.join(data, "prefs.sqlite3"))
    assert answered(values["words"]) == answers, values["words"][:200]
    return data, values


# ---- the data folder and the database are the user's only ----
case = "private data folder"
old = os.umask(0)
try:
    data = os.path.join(WORK, "private", "deeper", "data")
    out, err, status = run(["--data-dir", data], quiz_commands(1) + ["quit"])
finally:
    os.umask(old)
if status != 0:
    fail(case, f"status {status}: {err}")
for path, mode in [(os.path.join(WORK, "private"), 0o700), (os.path.join(WORK, "private", "deeper"), 0o700),
                   (data, 0o700), (os.path.join(data, "prefs.sqlite3"), 0o600)]:
    got = stat.S_IMODE(os.stat(path).st_mode)
    if got != mode:
        fail(case, f"{path} has mode {oct(got)}, not {oct(mode)}")
for extra in ("-wal", "-shm"):
    path = os.path.join(data, "prefs.sqlite3" + extra)
    if os.path.exists(path) and stat.S_IMODE(os.stat(path).st_mode) & 0o077:
        fail(case, f"{path} is readable by others")

# ---- unreadable progress records in the real store ----
word = '{"wordID":1,"wordName":"bathtub","wordCategoryID":1,"answeredCount":0,"correctCount":0,"wrongCount":0,"points":%s,"masteredShown":0}'
records = [
    ("not JSON", "bathtub,comb,mirror"),
    ("wrong types", '{"Items":[{"wordID":"1","wordName":2}]}'),
    ("numbers beyond 32 bits", '{"Items":[' + word % "99999999999" + "]}"),
    ("NUL bytes", '{"Items":[]}\x00\x00tail'),
    ("deep nesting", '{"Items":' + "[" * 100000 + "]" * 100000 + "}"),
    ("10 MB text", "x" * (10 << 20)),
]
for label, text in records:
    case = f"stored record: {label}"
    data, before = fresh_store("record-" + label.replace(" ", "-"))
    db_path = os.path.join(data, "prefs.sqlite3")
    db = sqlite3.connect(db_path)
    db.execute("UPDATE prefs SET text_value = ? WHERE key = 'words'", (text,))
    db.commit()
    db.close()
    out, err, status = run(["--data-dir", data], ["log"] + quiz_commands(2) + ["quit"])
    if status != 0:
        fail(case, f"status {status}: {err[-500:]}")
        continue
    lines = [l for l in log_lines(out) if l.startswith("words:")]
    if len(lines) != 1 or "stored progress is unreadable" not in lines[0] or "words.unreadable" not in lines[0]:
        fail(case, f"log: {[l[:200] for l in lines]}")
    if any(len(l) > 400 for l in log_lines(out)):
        fail(case, "the stored text leaked into the log")
    after = stored(db_path)
    if after.get("words.unreadable") != text:
        fail(case, "the unreadable text is not kept as it was")
    if "words" not in after or answered(after["words"]) != 2:
        fail(case, "the answers after the fallback were not saved")
    for key in ("runCounter", "appVersion"):
        if key not in after:
            fail(case, f"{key} lost")
    # The next start reads the new record without a word about the old one.
    out, err, status = run(["--data-dir", data], ["log", "quit"])
    if status != 0 or any(l.startswith("words:") for l in log_lines(out)):
        fail(case, f"restart: status {status}, log {log_lines(out)[:3]}")

# ---- a file in place of the data folder ----
case = "data folder is a file"
blocker = os.path.join(WORK, "blocker")
open(blocker, "w").write("not a folder\n")
out, err, status = run(["--data-dir", blocker], ["log"] + quiz_commands(2) + ["pref-string words", "quit"])
if status != 0:
    fail(case, f"status {status}: {err}")
else:
    lines = [l for l in log_lines(out) if l.startswith("prefs:")]
    if len(lines) != 1 or "cannot create data directory" not in lines[0] or "kept in memory only" not in lines[0]:
        fail(case, f"log: {lines}")
    if not out[-2]["present"] or answered(out[-2]["value"]) != 2:
        fail(case, "answers are not kept in memory")
    if open(blocker).read() != "not a folder\n":
        fail(case, "the file was changed")


# ---- a read-only data folder ----
def binary_for_nobody():
    """A copy of the binary with its assets beside it, where "nobody" can reach
    them: the checkout itself may sit under a folder only its owner may enter
    (a 0700 home such as /root)."""
    home = os.path.join(WORK, "nobody")
    if not os.path.isdir(home):
        os.makedirs(os.path.join(home, "bin"))
        shutil.copy2(BIN, os.path.join(home, "bin", "kidwords"))
        # Installed beside the binary, the assets are found without --assets.
        shutil.copytree(os.path.join(SRC, "assets"), os.path.join(home, "share", "kidwords", "assets"))
        for folder, dirs, files in os.walk(home):
            os.chmod(folder, 0o755)
            for f in files:
                path = os.path.join(folder, f)
                os.chmod(path, 0o755 if folder.endswith("bin") else 0o644)
    return os.path.join(home, "bin", "kidwords")


def read_only_case(data, before, how):
    case = f"read-only data folder ({how})"
    db_path = os.path.join(data, "prefs.sqlite3")
    commands = ["pref-string words", "log"] + quiz_commands(2) + ["pref-string words", "quit"]
    preexec = binary = None
    if how == "write-protected folder" and os.geteuid() == 0:
        preexec = lambda: os.setuid(65534)
        binary = binary_for_nobody()
    out, err, status = run(["--data-dir", data], commands, preexec=preexec, binary=binary)
    if status != 0:
        fail(case, f"status {status}: {err}")
        return
    if out[0].get("value") != before["words"]:
        fail(case, "the saved progress is not shown")
    lines = [l for l in log_lines(out) if l.startswith("prefs:")]
    if len(lines) != 1 or "prefs: cannot write" not in lines[0] or "kept in memory only" not in lines[0]:
        fail(case, f"log: {lines}")
    if answered(out[-2]["value"]) != answered(before["words"]) + 2:
        fail(case, "new answers are not kept in memory")


data, before = fresh_store("readonly-src")
if CAN_MOUNT:
    mnt = os.path.join(WORK, "ro-mount")
    os.makedirs(mnt)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mnt], check=True)
    try:
        shutil.copytree(data, os.path.join(mnt, "data"))
        subprocess.run(["mount", "-o", "remount,ro", mnt], check=True)
        read_only_case(os.path.join(mnt, "data"), before, "read-only tmpfs")
        if stored(os.path.join(mnt, "data", "prefs.sqlite3")) != before:
            fail("read-only data folder", "the database changed")
    finally:
        subprocess.run(["umount", mnt])
ro = os.path.join(WORK, "readonly")
shutil.copytree(data, ro)
# The folder and every file in it (the database and what SQLite keeps beside
# it) are write-protected, as after chmod -R a-w: root would write regardless,
# so as root the folder is "nobody"'s.
files = [os.path.join(ro, f) for f in os.listdir(ro)]
if os.geteuid() == 0:
    os.chmod(WORK, 0o711)  # "nobody" must reach the folder
    for p in [ro] + files:
        os.chown(p, 65534, 65534)
for p in files:
    os.chmod(p, 0o444)
os.chmod(ro, 0o555)
read_only_case(ro, before, "write-protected folder")
os.chmod(ro, 0o700)
if stored(os.path.join(ro, "prefs.sqlite3")) != before:
    fail("read-only data folder", "the database changed")


# ---- a full data folder ----
def full_case(data, before, how, preexec=None, filler=None):
    case = f"full data folder ({how})"
    out, err, status = run(["--data-dir", data], ["log"] + quiz_commands(12) + ["log", "pref-string words", "quit"],
                           preexec=preexec)
    if status != 0:
        fail(case, f"status {status}: {err[-500:]}")
        return
    lines = [l for l in log_lines(out) if l.startswith("prefs:")]
    if len(lines) != 1 or "prefs: cannot write" not in lines[0] or "kept in memory only" not in lines[0]:
        fail(case, f"log: {lines}")
    if answered(out[-2]["value"]) < answered(before["words"]) + 10:
        fail(case, "answers are not kept in memory")
    if filler:
        os.remove(filler)
    # Nothing saved before the disk filled up is lost, and the store opens.
    after = stored(os.path.join(data, "prefs.sqlite3"))
    if answered(after["words"]) < answered(before["words"]):
        fail(case, "progress saved before the disk filled up was lost")
    out, err, status = run(["--data-dir", data], ["pref-string words", "log", "quit"])
    if status != 0 or any(l.startswith("prefs:") for l in log_lines(out)):
        fail(case, f"does not open again: status {status}, {log_lines(out)}")


data, before = fresh_store("full-src")
if CAN_MOUNT:
    mnt = os.path.join(WORK, "full-mount")
    os.makedirs(mnt)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", mnt], check=True)
    try:
        shutil.copytree(data, os.path.join(mnt, "data"))
        filler = os.path.join(mnt, "filler")
        fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o600)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)
        full_case(os.path.join(mnt, "data"), before, "tmpfs", filler=filler)
    finally:
        subprocess.run(["umount", mnt])
else:
    import resource
    limit = os.path.getsize(os.path.join(data, "prefs.sqlite3")) + 8192

    def small_disk():
        # Past the limit a write fails; the signal it would also raise is ignored.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    full_case(data, before, "file size limit", preexec=small_disk)

# ---- assets without pictures or sounds ----
case = "assets without pictures and sounds"
assets = os.path.join(WORK, "bare-assets")
shutil.copytree(os.path.join(SRC, "assets", "layouts"), os.path.join(assets, "layouts"))
out, err, status = run(["--no-save", "--assets", assets], quiz_commands(10) + ["frames 200", "scene", "quit"])
if status != 0:
    fail(case, f"status {status}: {err[-500:]}")
elif out[-2]["scene"] != "playResult":
    fail(case, f"the quiz did not reach its result: {out[-2]}")

# ---- a layout missing or broken on the way ----
for label, content in [("missing", None), ("not JSON", "{\"root\":"), ("unknown handler",
                       '{"root":{"name":"Canvas","children":[{"name":"btnPlay","kind":"button","onClick":"Nowhere"}]}}')]:
    case = f"result layout {label}"
    layouts = os.path.join(WORK, "layouts-" + label.replace(" ", "-"))
    shutil.copytree(os.path.join(SRC, "assets", "layouts"), layouts)
    target = os.path.join(layouts, "playResult.json")
    os.remove(target)
    if content is not None:
        open(target, "w").write(content)
    data = os.path.join(WORK, "data-" + label.replace(" ", "-"))
    out, err, status = run(["--data-dir", data, "--layouts", layouts], quiz_commands(10) + ["frames 200", "scene", "quit"])
    fatal = [a for a in out if a.get("fatal")]
    if status != 1 or len(fatal) != 1 or "playResult.json" not in fatal[0].get("error", ""):
        fail(case, f"status {status}, fatal answers {fatal}")
        continue
    if crashed(status):
        fail(case, f"crashed: {status}")
    # The ten answers given before the switch are all saved.
    if answered(stored(os.path.join(data, "prefs.sqlite3"))["words"]) != 10:
        fail(case, "answers given before the broken layout were lost")

case = "missing first layout"
proc = subprocess.run([BIN, "--headless", "--no-save", "--start", "nowhere"], input="quit\n", capture_output=True,
                      text=True, timeout=60)
if proc.returncode != 1 or "nowhere.json" not in proc.stderr or len(proc.stderr.strip().splitlines()) != 1:
    fail(case, f"status {proc.returncode}, stderr {proc.stderr!r}")
case = "missing layouts folder"
proc = subprocess.run([BIN, "--headless", "--no-save", "--layouts", os.path.join(WORK, "none")], input="quit\n",
                      capture_output=True, text=True, timeout=60)
if proc.returncode != 1 or "start.json" not in proc.stderr:
    fail(case, f"status {proc.returncode}, stderr {proc.stderr!r}")

# ---- no display, no sound card ----
# Without a display the window build says so in one line and fails at once,
# instead of drawing unseen; without a sound card it plays silent, quietly.
bare_env = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
bare_env["ASAN_OPTIONS"] = "detect_leaks=0"  # the display libraries' leftovers at exit
bare_env["HOME"] = WORK  # the sound server's client keeps its runtime link in ~/.config/pulse
case = "no display"
try:
    proc = subprocess.run([BIN, "--no-save"], input="", capture_output=True, text=True, timeout=60, env=bare_env)
    lines = proc.stderr.strip().splitlines()
    if "no window backend" in proc.stderr:
        print("bad_input: no window backend in this build, display cases skipped")
    elif proc.returncode != 1 or len(lines) != 1 or "--headless" not in lines[0]:
        fail(case, f"status {proc.returncode}, stderr {proc.stderr[-600:]!r}")
    else:
        case = "no sound card"
        if not os.path.exists("/proc/asound/cards") or "no soundcards" in open("/proc/asound/cards").read():
            proc = subprocess.run([BIN, "--no-save", "--script", "-"], input="frames 5\nquit\n", capture_output=True,
                                  text=True, timeout=120, env=dict(bare_env, SDL_VIDEODRIVER="offscreen"))
            noise = [l for l in proc.stderr.splitlines() if "ALSA" in l or "play stream" in l]
            if proc.returncode != 0 or noise:
                fail(case, f"status {proc.returncode}, stderr {proc.stderr[-600:]!r}")
except subprocess.TimeoutExpired:
    fail(case, "still running after a minute")

if failures:
    sys.exit(1)
print(f"bad_input: ok ({'tmpfs' if CAN_MOUNT else 'no tmpfs: write-protected folder and file size limit'})")
PY
