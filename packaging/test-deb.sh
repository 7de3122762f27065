#!/usr/bin/env bash
# Builds the .deb in a scratch build folder, unpacks it into a scratch root
# (dpkg -x, no root rights needed) and runs the unpacked binary from there:
# headless through the automation protocol, then in the window under SDL's
# offscreen driver with a screenshot. It must read the unpacked assets, not
# the source tree's.
#
#   packaging/test-deb.sh SOURCE_DIR [BUILD_DIR]   (default BUILD_DIR: SOURCE_DIR/build/deb)
#   KIDWORDS_JOBS=N   parallel compile jobs (default: every core), as scripts/test
set -euo pipefail
src=$(realpath "$1")
build=${2:-$src/build/deb}
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIDWORDS_WITH_TESTS=OFF >/dev/null
cmake --build "$build" -j "${KIDWORDS_JOBS:-$(nproc)}" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/kidwords_*.deb | head -1)
echo "test-deb: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb -f "$deb" Package Version Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export XDG_CACHE_HOME=$root/cache  # the drawings the window run rasterises: not into ~/.cache
dpkg -x "$deb" "$root"
# The font comes from fonts-sil-andika, a dependency: the scratch root gets
# the system's copy, as an installation would.
andika=/usr/share/fonts/truetype/andika
[ -f "$andika/Andika-Regular.ttf" ] || { echo "test-deb: $andika missing (apt-get install fonts-sil-andika)"; exit 1; }
mkdir -p "$root$andika"
cp "$andika"/Andika-*.ttf "$root$andika/"
bin=$root/usr/bin/kidwords
for f in usr/share/applications/kidwords.desktop usr/share/icons/hicolor/256x256/apps/kidwords.png \
         usr/share/kidwords/assets/layouts/start.json usr/share/kidwords/assets/fonts/KidWordsReading-Regular.ttf \
         usr/share/doc/kidwords/copyright usr/share/doc/kidwords/changelog.gz usr/share/man/man1/kidwords.1.gz \
         usr/share/metainfo/org.kidwords.kidwords.metainfo.xml; do
  [ -e "$root/$f" ] || { echo "test-deb: $f is not in the package"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/usr/share/applications/kidwords.desktop"; fi
if ldd "$bin" | grep -q "not found"; then ldd "$bin"; echo "test-deb: unresolved libraries"; exit 1; fi

out=$(printf 'click btnPlay\nframes 5\nscene\nquit\n' | "$bin" --headless --no-save --seed 1 2>/dev/null)
echo "$out" | grep -q '"scene":"category"' || { echo "test-deb: headless run failed: $out"; exit 1; }
echo "test-deb: headless run from the unpacked root reaches the category screen"

printf 'frames 10\nscreenshot %s\nquit\n' "$root/shot.png" |
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --no-save --seed 1 --script - >/dev/null 2>&1
[ -s "$root/shot.png" ] || { echo "test-deb: no screenshot from the window build"; exit 1; }
echo "test-deb: window run (offscreen) wrote a screenshot, $(identify -format '%wx%h' "$root/shot.png" 2>/dev/null || echo ok)"

# The unpacked assets are the ones read: with their home layout gone, the
# error names the unpacked file.
mv "$root/usr/share/kidwords/assets/layouts/start.json" "$root/start.json"
err=$(printf 'quit\n' | "$bin" --headless --no-save 2>&1 || true)
echo "$err" | grep -q "$root/usr/share/kidwords/assets/layouts/start.json" || {
  echo "test-deb: the unpacked binary did not read the unpacked assets: $err"; exit 1; }
echo "test-deb: ok"
