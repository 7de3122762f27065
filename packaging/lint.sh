#!/usr/bin/env bash
# Debian's and the desktop's own checks of the package packaging/test-deb.sh
# built: lintian (pedantic), the AppStream validator (pedantic) on the
# metainfo file and desktop-file-validate on the menu entry. Prints what each
# tool says, and fails on any error or warning.
#
#   packaging/lint.sh [BUILD_DIR]     (default: build/deb)
set -euo pipefail
build=${1:-build/deb}
deb=$(ls -t "$build"/kidwords_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "lint: no kidwords_*.deb in $build (run packaging/test-deb.sh first)" >&2; exit 1; }
for tool in lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "lint: $tool not found (bash scripts/setup installs it)" >&2; exit 1; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
status=0

# Every tag down to the pedantic ones; info tags (-I) are shown, not failed on.
out=$(lintian --pedantic -I --tag-display-limit 0 "$deb" 2>&1) || true
out=$(grep -v '^running with root privileges' <<<"$out" || true)
if [ -z "$out" ]; then
  echo "lintian: clean (--pedantic)"
else
  echo "$out" | sed 's/^/lintian: /'
  if grep -qE '^[EWP]: ' <<<"$out"; then status=1; fi
fi

metainfo=$root/usr/share/metainfo/org.kidwords.kidwords.metainfo.xml
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || status=1
  echo "$out" | sed 's/^/appstreamcli: /'
else
  echo "appstreamcli: $metainfo is not in the package"
  status=1
fi

desktop=$root/usr/share/applications/org.kidwords.kidwords.desktop
[ -f "$desktop" ] || desktop=$root/usr/share/applications/kidwords.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || status=1
if [ -z "$out" ]; then
  echo "desktop-file-validate: $(basename "$desktop"): clean"
else
  echo "$out" | sed 's/^/desktop-file-validate: /'
  status=1
fi
# The manual page documents the real options: every one --help lists.
man=$(zcat "$root/usr/share/man/man1/kidwords.1.gz" | sed 's/\\-/-/g')
missing=()
for option in $("$root/usr/bin/kidwords" --help | grep -oE '^  --[a-z-]+'); do
  grep -qE "^\.B[IR]? +$option( |$)" <<<"$man" || missing+=("$option")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "man page: documents every option of kidwords --help"
else
  echo "man page: no entry for ${missing[*]}"
  status=1
fi
exit $status
