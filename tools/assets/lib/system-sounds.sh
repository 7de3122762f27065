#!/usr/bin/env bash
# system-sounds.sh OUTDIR: the four feedback sounds of the quiz, synthesised with sox.
#   correct.ogg   a rising three-note chime (C6 E6 G6), bright and short
#   wrong.ogg     a soft low two-note buzz that falls, gentle rather than harsh
#   mastered.ogg  a fanfare: a quick major arpeggio and a held top chord
#   finish.ogg    a jingle: a little tune that ends on the tonic
# Each is brought to SYSTEM_LUFS (lib/loudness.sh), a little under the spoken words.
# Every sox call runs with -R so the Ogg stream serial and any dither are the same each time.
set -euo pipefail
# shellcheck source=loudness.sh
. "$(dirname "${BASH_SOURCE[0]}")/loudness.sh"
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=44100

# note FILE START SECONDS FREQ [WAVE] [VOLUME]: one note with a soft attack and decay, placed
# at START seconds into the sound by leading silence.
note() {
  local file=$1 start=$2 dur=$3 freq=$4 wave=${5:-sine} vol=${6:-0.5}
  sox -R -n -r $rate -c 1 -b 16 "$tmp/n.wav" synth "$dur" "$wave" "$freq" \
    vol "$vol" fade q 0.008 "$dur" "$(awk "BEGIN{print $dur*0.8}")"
  sox -R "$tmp/n.wav" "$file" pad "$start" 0
}
# bell NOTE...: a note with its octave partial, which sounds like a small bell
bell() {
  local file=$1 start=$2 dur=$3 freq=$4 vol=${5:-0.5}
  note "$tmp/b1.wav" "$start" "$dur" "$freq" sine "$vol"
  note "$tmp/b2.wav" "$start" "$(awk "BEGIN{print $dur*0.6}")" "$(awk "BEGIN{print $freq*2}")" sine \
    "$(awk "BEGIN{print $vol*0.3}")"
  sox -R -m "$tmp/b1.wav" "$tmp/b2.wav" "$file"
}
# mix OUT FILE...: mix the notes, add a touch of reverb, bring to the system sounds' loudness,
# encode
mix() {
  local dest=$1 measured gain; shift
  if [ $# -gt 1 ]; then sox -R -m "$@" "$tmp/mix.wav"; else cp "$1" "$tmp/mix.wav"; fi
  # room for the reverb tail, then a short fade so the sound never ends in a click
  sox -R "$tmp/mix.wav" -r 22050 "$tmp/room.wav" pad 0 0.25 reverb 30 50 60 gain -n -3 reverse fade q 0.12 reverse
  measured=$(loudness "$tmp/room.wav")
  gain=$(awk -v t="$SYSTEM_LUFS" -v m="${measured% *}" 'BEGIN { printf "%.2f", t - m }')
  sox -R "$tmp/room.wav" -C 3 "$dest" gain "$gain"
}

bell "$tmp/c1.wav" 0.00 0.30 1046.5
bell "$tmp/c2.wav" 0.09 0.30 1318.5
bell "$tmp/c3.wav" 0.18 0.45 1568.0
mix "$out/correct.ogg" "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav"

note "$tmp/w1.wav" 0.00 0.22 196 triangle 0.5
note "$tmp/w2.wav" 0.20 0.34 147 triangle 0.5
note "$tmp/w3.wav" 0.00 0.22 199 triangle 0.3
note "$tmp/w4.wav" 0.20 0.34 150 triangle 0.3
sox -R -m "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "$tmp/w4.wav" "$tmp/w.wav" lowpass 900
mix "$out/wrong.ogg" "$tmp/w.wav"

i=0
for tone in "0.00 0.12 523.25" "0.11 0.12 659.25" "0.22 0.12 783.99" "0.33 0.70 1046.5" \
            "0.33 0.70 659.25" "0.33 0.70 783.99"; do
  # shellcheck disable=SC2086
  note "$tmp/m$i.wav" $tone sawtooth 0.25
  i=$((i + 1))
done
sox -R -m "$tmp"/m?.wav "$tmp/m.wav" lowpass 2200
mix "$out/mastered.ogg" "$tmp/m.wav"

i=0
for tone in "0.00 0.16 783.99" "0.15 0.16 659.25" "0.30 0.16 783.99" "0.45 0.16 880.00" \
            "0.60 0.16 783.99" "0.75 0.16 987.77" "0.90 0.60 1046.5"; do
  # shellcheck disable=SC2086
  bell "$tmp/f$i.wav" $tone 0.45
  i=$((i + 1))
done
mix "$out/finish.ogg" "$tmp"/f?.wav
