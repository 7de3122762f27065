#!/usr/bin/env bash
# The window app in a real X window (Xvfb), driven like a person would: the
# back key on the home screen opens the quit question, "No" goes back home,
# the Quit button asks again and "Yes" ends the app with status 0. Input is
# sent through the X test extension (libXtst, via python's ctypes); the
# screen is read back with ImageMagick's import between steps.
#
#   tests/e2e/sdl_window.sh BINARY SOURCE_DIR
# Skips (status 0, with a message) where xvfb-run, import or libXtst is missing.
set -euo pipefail
bin=$(realpath "$1")
for tool in xvfb-run import compare convert; do
  command -v "$tool" >/dev/null || { echo "sdl_window: skipped, needs $tool (Debian: xvfb xauth imagemagick)"; exit 0; }
done
ldconfig -p 2>/dev/null | grep -q libXtst.so.6 || [ -e /usr/lib/x86_64-linux-gnu/libXtst.so.6 ] ||
  { echo "sdl_window: skipped, needs libXtst6"; exit 0; }
work=$(mktemp -d)
export XDG_CACHE_HOME=$work/cache  # drawings rasterised by this run: its own, not ~/.cache
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.py" <<'PY'
import ctypes, ctypes.util, os, subprocess, sys, time

binary, work = sys.argv[1], sys.argv[2]
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
for f in (xtst.XTestFakeMotionEvent, xtst.XTestFakeButtonEvent, xtst.XTestFakeKeyEvent):
    f.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_ulong] if f is not xtst.XTestFakeMotionEvent \
        else [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

d = x11.XOpenDisplay(None)
assert d, "no X display"
# A window found by its title can go away before it is used (the app may
# replace its first window while starting): X errors are answered, not fatal.
XErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = XErrorHandler(lambda display, event: 0)
x11.XSetErrorHandler(ignore_errors)
root = x11.XDefaultRootWindow(d)

def find_window(title):
    found = []
    def walk(w):
        r, p, children, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(d, w, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(n)):
            return
        for i in range(n.value):
            c = children[i]
            name = ctypes.c_char_p()
            if x11.XFetchName(d, c, ctypes.byref(name)) and name.value == title.encode():
                found.append(c)
            walk(c)
    walk(root)
    return found[0] if found else None

app = subprocess.Popen([binary, "--no-save", "--seed", "1"], env=dict(os.environ, SDL_AUDIODRIVER="dummy", KIDWORDS_WINDOW_SIZE="540x960"),
                       stdout=subprocess.DEVNULL, stderr=open(f"{work}/err.txt", "w"))
win = None
for _ in range(100):
    win = find_window("KidWords")
    if win:
        break
    time.sleep(0.1)
assert win, "the window did not appear"
time.sleep(1.5)
ox, oy, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
for _ in range(50):
    win = find_window("KidWords")
    if win and x11.XTranslateCoordinates(d, win, root, 0, 0, ctypes.byref(ox), ctypes.byref(oy), ctypes.byref(child)):
        break
    time.sleep(0.1)
else:
    raise SystemExit("sdl_window: the window kept changing")

def shot(name):
    time.sleep(0.6)
    path = f"{work}/{name}.png"
    subprocess.run(["import", "-window", "root", "-crop", f"540x960+{ox.value}+{oy.value}", "+repage", path], check=True)
    return path

def differ(a, b):
    err = subprocess.run(["compare", "-metric", "RMSE", a, b, "null:"], capture_output=True, text=True).stderr
    return float(err.split("(")[1].rstrip(")"))

def tap(cx, cy):
    # Canvas units: the 540 x 960 window shows the canvas at half size.
    x, y = ox.value + int(cx / 2), oy.value + int(cy / 2)
    xtst.XTestFakeMotionEvent(d, -1, x, y, 0)
    xtst.XTestFakeButtonEvent(d, 1, 1, 0)
    x11.XFlush(d)
    time.sleep(0.08)
    xtst.XTestFakeButtonEvent(d, 1, 0, 0)
    x11.XFlush(d)

def key(name):
    code = x11.XKeysymToKeycode(d, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(d, code, 1, 0)
    x11.XFlush(d)
    time.sleep(0.05)
    xtst.XTestFakeKeyEvent(d, code, 0, 0)
    x11.XFlush(d)

def settle(name, done, message):
    # The app under a sanitizer on a busy machine can take a while to draw:
    # look again for a few seconds before calling it a failure.
    for attempt in range(12):
        path = shot(f"{name}{attempt}")
        if done(path):
            return path
    raise SystemExit(f"sdl_window: {message}")

def drawn(path):
    # A window the app has not drawn into yet is one flat colour.
    spread = subprocess.run(["convert", path, "-format", "%[fx:standard_deviation]", "info:"],
                            capture_output=True, text=True, check=True).stdout
    return float(spread) > 0.02

def home_screen():
    # The reference the later steps are compared with: the home screen once
    # drawn and still (two looks alike), however long a busy machine takes.
    last = None
    for attempt in range(20):
        path = shot(f"home{attempt}")
        if drawn(path) and last and differ(last, path) < 0.03:
            return path
        last = path if drawn(path) else None
    raise SystemExit("sdl_window: the home screen was not drawn")

home = home_screen()
key("Escape")
asked = settle("asked", lambda p: differ(home, p) > 0.05, "the back key did not leave the home screen")
asked = shot("asked-settled")  # the quit question, after its last frame of motion
tap(765, 530)  # "No"
settle("back", lambda p: differ(home, p) < 0.03, "'No' did not bring the home screen back")
tap(540, 1740)  # "Quit"
settle("again", lambda p: differ(asked, p) < 0.03, "the Quit button did not ask")
tap(315, 530)  # "Yes"
try:
    status = app.wait(timeout=5)
except subprocess.TimeoutExpired:
    app.kill()
    raise SystemExit("sdl_window: 'Yes' did not end the app")
assert status == 0, f"exit status {status}"
print("sdl_window: back key, taps and quitting work in an X window")
PY
xvfb-run -a -s "-screen 0 1280x1200x24" python3 "$work/drive.py" "$bin" "$work" || {
  echo "sdl_window: FAILED"; cat "$work/err.txt" 2>/dev/null; exit 1; }
