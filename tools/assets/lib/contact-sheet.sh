#!/usr/bin/env bash
# contact-sheet.sh TSV ASSETDIR OUT.png: every word picture with its word under it, to look at.
set -euo pipefail
tsv=$1 assets=$2 out=$3
font=/usr/share/fonts/truetype/andika/Andika-Regular.ttf
args=()
while IFS=$'\t' read -r category word name _; do
  case $category in ''|'#'*) continue ;; esac
  args+=(-label "$category/$word $name" "$assets/words/$category/images/$word.png")
done < "$tsv"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"
montage -font "$font" -pointsize 20 -background '#FFF7E0' "${args[@]}" \
  -tile 7x -geometry 180x180+14+10 -define png:exclude-chunks=date,time "$tmp/sheet.png"
optipng -quiet -o2 -strip all "$tmp/sheet.png"
cp "$tmp/sheet.png" "$out"
