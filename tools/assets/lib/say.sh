#!/usr/bin/env bash
# say.sh VOICE TSV OUTDIR [TABLE]: one pronunciation per word of the TSV (category, word, name,
# ...), written to OUTDIR/words/<category>/sounds/<word>.ogg.
#
# VOICE is ENGINE:NAME, the voice column of data/apps.tsv:
#   mbrola:en1     espeak-ng's British English read by MBROLA's recorded en1 diphones
#   pico:de-DE     SVOX Pico in that language (de-DE, fr-FR, en-GB, en-US)
#   rhvoice:NAME   an RHVoice voice (anna for Russian)
#   flite:NAME     a Flite voice (slt)
#   espeak:NAME    espeak-ng's own voice (tr); a bare name means espeak too
# MBROLA, Pico and RHVoice come from tools/assets/voices/setup, which unpacks them into a cache.
#
# TABLE (data/say-<app>.tsv, optional) gives the text to speak where a voice gets the written
# word wrong: category TAB word id TAB text; '#' starts a comment. The name shown and stored
# stays the catalogue's; only the sound changes.
#
# Each word is spoken unhurried, the silence at both ends trimmed, rumble below 70 Hz cut, then
# brought to one loudness (lib/loudness.sh) and encoded as small mono Ogg Vorbis. sox -R keeps
# the Ogg stream serial fixed, so the same word always gives the same bytes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=loudness.sh
. "$here/loudness.sh"
voice=$1 tsv=$2 out=$3 table=${4:-}
case $voice in *:*) engine=${voice%%:*} name=${voice#*:} ;; *) engine=espeak name=$voice ;; esac
case $engine in
  mbrola|pico|rhvoice)
    root=$("$here/../voices/setup" | tail -1)
    # shellcheck source=/dev/null
    . "$root/env.sh" ;;
  espeak|flite) ;;
  *) echo "say: unknown voice engine '$engine' in $voice" >&2; exit 2 ;;
esac
need() { command -v "$1" >/dev/null || { echo "say: $1 not found ($2)" >&2; exit 1; }; }
need sox "apt-get install sox libsox-fmt-all"
need ffmpeg "apt-get install ffmpeg"
case $engine in flite) need flite "apt-get install flite" ;; *) need espeak-ng "apt-get install espeak-ng" ;; esac

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

declare -A spoken=()
if [ -n "$table" ] && [ -f "$table" ]; then
  while IFS=$'\t' read -r category word text _; do
    case $category in ''|'#'*) continue ;; esac
    if [ -z "${word:-}" ] || [ -z "${text:-}" ]; then
      echo "say: $table: a line needs category, word id and text: $category" >&2; exit 2
    fi
    spoken[$category/$word]=$text
  done < "$table"
fi

# speak TEXT WAV: the text in the chosen voice; the text never reaches a command line as an
# option (stdin or a file)
speak() {
  local text=$1 wav=$2
  case $engine in
    espeak) printf '%s' "$text" | espeak-ng -v "$name" -s 130 --stdin -w "$wav" ;;
    mbrola) printf '%s' "$text" | espeak-ng --path="$KIDWORDS_ESPEAK_DATA" -v "mb-$name" -s 125 --stdin -w "$wav" ;;
    pico)
      local sg
      sg=$(cd "$KIDWORDS_PICO_LANG" && ls "${name}"_*_sg.bin | head -1)
      # Pico reads markup: escape the text, then slow it a little
      text=${text//&/&amp;} text=${text//</&lt;} text=${text//>/&gt;}
      printf '<speed level="90">%s</speed>' "$text" |
        pico-say "$KIDWORDS_PICO_LANG" "${name}_ta.bin" "$sg" > "$tmp/raw.pcm" &&
        sox -R -t raw -r 16000 -e signed -b 16 -c 1 "$tmp/raw.pcm" "$wav" ;;
    rhvoice) printf '%s' "$text" | RHVoice-test -p "$name" -r 90 -o "$wav" >/dev/null ;;
    flite) printf '%s' "$text" > "$tmp/text.txt" && flite -voice "$name" --setf duration_stretch=1.1 -f "$tmp/text.txt" -o "$wav" ;;
  esac
}

# level WAV OGG: WAV brought to the words' loudness and encoded; the encoder shifts the
# loudness a little, so a second pass corrects what the first one measured in the Ogg
level() {
  local wav=$1 ogg=$2 gain measured knee src g pass
  measured=$(loudness "$wav") || return 1
  gain=$(awk -v t="$WORD_LUFS" -v m="${measured% *}" 'BEGIN { printf "%.2f", t - m }')
  # a word whose peaks stand far above its loudness ("apple", "leopard") would pass the
  # ceiling at the words' loudness: then its loudest instants are held down, from a knee
  # that moves lower until the clip keeps under the ceiling; quieter sound passes untouched
  for knee in 0 7 10 13 16; do
    src=$wav g=$gain
    if [ "$knee" != 0 ]; then
      src=$tmp/held.wav
      sox -R "$wav" "$src" gain "$gain" compand 0.0005,0.05 "-90,-90,-$knee,-$knee,0,-$((knee * 2 / 3))"
      measured=$(loudness "$src") || return 1
      g=$(awk -v t="$WORD_LUFS" -v m="${measured% *}" 'BEGIN { printf "%.2f", t - m }')
    fi
    sox -R "$src" -C 2 "$ogg" gain "$g"
    measured=$(loudness "$ogg") || return 1
    g=$(awk -v g="$g" -v t="$WORD_LUFS" -v m="${measured% *}" 'BEGIN { printf "%.2f", g + t - m }')
    sox -R "$src" -C 2 "$ogg" gain "$g"
    measured=$(loudness "$ogg") || return 1
    # a very short word can still miss (its gating makes the measure jump): damped steps until
    # it is within the tolerance; a clip already within it is left as it is
    for pass in 1 2 3; do
      g=$(awk -v g="$g" -v t="$WORD_LUFS" -v m="${measured% *}" -v tol="$LUFS_TOLERANCE" \
        'BEGIN { if (m - t <= tol && t - m <= tol) exit; printf "%.2f", g + 0.6 * (t - m) }')
      [ -n "$g" ] || break
      sox -R "$src" -C 2 "$ogg" gain "$g"
      measured=$(loudness "$ogg") || return 1
    done
    if awk -v p="${measured#* }" -v c="$PEAK_CEILING" 'BEGIN { exit !(p <= c) }'; then return 0; fi
  done
}

# long_enough WAV: a clip shorter than loudness's 0.4 s measuring block cannot be measured
# (it reads as silence and would be raised to noise): a short word ("egg") gets more silence after it
long_enough() {
  local short
  short=$(sox --i -D "$1" | awk '{ if ($1 < 0.45) printf "%.3f", 0.45 - $1 }')
  if [ -n "$short" ]; then sox -R "$1" "$tmp/long.wav" pad 0 "$short" && mv "$tmp/long.wav" "$1"; fi
}

failed=0
while IFS=$'\t' read -r category word label _; do
  case $category in ''|'#'*) continue ;; esac
  dir="$out/words/$category/sounds"
  mkdir -p "$dir"
  text=${spoken[$category/$word]:-$label}
  if ! speak "$text" "$tmp/raw.wav" ||
     ! sox -R "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/word.wav" highpass 70 \
        silence 1 0.02 0.4% reverse silence 1 0.02 0.4% reverse pad 0.05 0.15 ||
     ! long_enough "$tmp/word.wav" ||
     ! level "$tmp/word.wav" "$dir/$word.ogg"; then
    echo "say: no pronunciation for $category/$word \"$label\"" >&2
    failed=1
  fi
done < "$tsv"
exit $failed
