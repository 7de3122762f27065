#!/usr/bin/env bash
# The contrast check of the layouts (tools/layouts/contrast): the real layouts
# pass it, and a layout with one text too faint to read fails it, naming
# that text and no other.
set -euo pipefail
src=$2
check=$src/tools/layouts/contrast
"$check" "$src/assets/layouts" || { echo "layout_contrast: the layouts have texts too faint to read"; exit 1; }
if out=$("$check" --assets "$src/assets" "$src/tests/data/layouts/contrast"); then
  echo "layout_contrast: the faint fixture passed"; echo "$out"; exit 1
fi
echo "$out"
grep -q "btnFaint/txtFaintLabel: #ffffff on #fb8c00 is 2.37:1, needs 3.0:1" <<<"$out" ||
  { echo "layout_contrast: the faint text is not named"; exit 1; }
if grep -q "txtTitle\|txtGoodLabel" <<<"$out"; then echo "layout_contrast: a readable text was flagged"; exit 1; fi
echo "layout_contrast: ok"
