#!/usr/bin/env bash
# say.sh VOICE TSV OUTDIR [TABLE]: one pronunciation per word of the TSV (category, word, name,
# ...), written to OUTDIR/words/<category>/sounds/<word>.ogg.
#
# VOICE is ENGINE:NAME, the voice column of data/apps.tsv:
#   mbrola:en1     espeak-ng's British English read by MBROLA's recorded en1 diphones
#   pico:de-DE     SVOX Pico in that language (de-DE, fr-FR, en-GB, en-US)
#   rhvoice:NAME   an RHVoice voice (anna for Russian)
#   flite:NAME     a Flite voice (slt)
#   espeak:NAME    espeak-ng's own voice; a bare name means espeak too. NAME+kidwords-falling
#                  adds our variant (voices/kidwords-falling) that ends a word on a falling pitch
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
case $engine:$name in
  mbrola:*|pico:*|rhvoice:*|espeak:*+kidwords-*)
    root=$("$here/../voices/setup" | tail -1)
    # shellcheck source=/dev/null
    . "$root/env.sh" ;;
  espeak:*|flite:*) KIDWORDS_ESPEAK_DATA= ;;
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
    espeak) printf '%s' "$text" | espeak-ng ${KIDWORDS_ESPEAK_DATA:+--path="$KIDWORDS_ESPEAK_DATA"} -v "$name" -s 130 --stdin -w "$wav" ;;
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
# loudness a little, so a second pass corrects what the first one measured in the Ogg.
# A word whose peaks stand far above its loudness ("apple", "leopard", most of RHVoice's
# words) would pass the ceiling there: then it goes through ffmpeg's look-ahead limiter, which
# holds only the loudest few milliseconds down, 3 dB under the ceiling (the encoder adds a
# little to the peaks), lower still until the Ogg keeps under it.
level() {
  local wav=$1 ogg=$2 gain measured margin src g pass
  measured=$(loudness "$wav") || return 1
  gain=$(awk -v t="$WORD_LUFS" -v m="${measured% *}" 'BEGIN { printf "%.2f", t - m }')
  for margin in 0 3 5 8; do
    src=$wav g=$gain
    if [ "$margin" = 0 ]; then
      # peaks that would pass the ceiling go to the limiter at once, never clipped on the way
      if awk -v p="${measured#* }" -v g="$gain" -v c="$PEAK_CEILING" 'BEGIN { exit !(p + g > c) }'; then continue; fi
    else
      src=$tmp/held.wav
      ffmpeg -hide_banner -loglevel error -nostdin -i "file:$wav" -fflags +bitexact -af \
        "aformat=sample_fmts=dbl,volume=${gain}dB,alimiter=limit=$(awk -v c="$PEAK_CEILING" -v m="$margin" 'BEGIN { printf "%.4f", 10 ^ ((c - m) / 20) }'):level=disabled:attack=5:release=50" \
        -c:a pcm_s24le -bitexact -y "file:$src" || return 1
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
    # still off: the measure jumps over the target, which no gain mends (the caller moves the word)
    awk -v t="$WORD_LUFS" -v m="${measured% *}" -v tol="$LUFS_TOLERANCE" \
      'BEGIN { exit !(m - t <= tol && t - m <= tol) }' || return 1
    if awk -v p="${measured#* }" -v c="$PEAK_CEILING" 'BEGIN { exit !(p <= c) }'; then return 0; fi
  done
  return 1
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
  made=
  if speak "$text" "$tmp/raw.wav"; then
    # 6 dB of headroom first: the high-pass filter overshoots a voice that peaks near full scale.
    # The silence is trimmed at 0.2 % of full scale (0.4 % before the headroom, so soft onsets and
    # endings stay), and the cut edges fade over a few milliseconds so they do not click.
    # A short word covers only a few of the meter's blocks, and one block on the edge of its gate
    # can make the measure jump past the target: then a little more silence before the word moves
    # the blocks over it.
    for lead in 0.05 0.08 0.11; do
      if sox -R "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$tmp/word.wav" gain -6 highpass 70 \
           silence 1 0.02 0.2% reverse silence 1 0.02 0.2% fade h 0.01 reverse fade h 0.002 \
           pad "$lead" 0.15 &&
         long_enough "$tmp/word.wav" &&
         level "$tmp/word.wav" "$dir/$word.ogg"; then made=1; break; fi
    done
  fi
  if [ -z "$made" ]; then
    echo "say: no pronunciation for $category/$word \"$label\"" >&2
    rm -f "$dir/$word.ogg"
    failed=1
  fi
done < "$tsv"
exit $failed
