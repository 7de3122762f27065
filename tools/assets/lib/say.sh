#!/usr/bin/env bash
# say.sh VOICE TSV OUTDIR: one pronunciation per word of the TSV (category, word, name, ...),
# written to OUTDIR/words/<category>/sounds/<word>.ogg.
# espeak-ng speaks a little slower than its default for young listeners; sox trims the silence
# at both ends, normalises the peak to -1 dBFS and encodes small mono Ogg Vorbis. sox -R keeps
# the Ogg stream serial fixed, so the same word always gives the same bytes.
set -euo pipefail
voice=$1 tsv=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
while IFS=$'\t' read -r category word name _; do
  case $category in ''|'#'*) continue ;; esac
  dir="$out/words/$category/sounds"
  mkdir -p "$dir"
  # the word goes in on stdin, so no text can be taken for an option
  if ! printf '%s' "$name" | espeak-ng -v "$voice" -s 130 -g 2 --stdin -w "$tmp/raw.wav" \
      || ! sox -R "$tmp/raw.wav" -r 22050 -c 1 -C 2 "$dir/$word.ogg" \
        silence 1 0.02 0.4% reverse silence 1 0.02 0.4% reverse \
        norm -1 pad 0.05 0.15; then
    echo "say: no pronunciation for $category/$word \"$name\"" >&2
    failed=1
  fi
done < "$tsv"
exit $failed
