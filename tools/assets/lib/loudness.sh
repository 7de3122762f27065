# Sourced by the asset scripts: EBU R128 loudness of a sound, as ffmpeg's ebur128 filter
# measures it (integrated loudness in LUFS, gated as the standard says), and its true peak.
#
# Words are made at WORD_LUFS and the quiz's system sounds SYSTEM_LUFS below them: the feedback
# sits a little under the word the child is listening for. A clip passes within LUFS_TOLERANCE
# of its target and with its true peak under PEAK_CEILING.
WORD_LUFS=-20
SYSTEM_LUFS=-23
LUFS_TOLERANCE=0.5
PEAK_CEILING=-1

# loudness FILE: prints "LUFS TRUE_PEAK_DBFS", e.g. "-20.1 -4.3"
loudness() {
  ffmpeg -hide_banner -nostats -nostdin -i "file:$1" -af ebur128=peak=true -f null - 2>&1 |
    awk '$1 == "I:" { i = $2 } $1 == "Peak:" { p = $2 } END { if (i == "") exit 1; print i, p }'
}
