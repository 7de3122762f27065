# The walk through the main screens that the window build's screenshot
# tests share (sourced, not run): home, levels, a quiz question, its answers
# to the end, the result, the review, stats, settings and a lesson. Every
# screenshot is taken after the same number of fixed 1/60 s frames, so
# tweens are at the same point each run (tests/e2e/sdl_pixels.sh compares
# them pixel for pixel: a change of a step here re-makes its references).
#
#   screen_walk DIR SUFFIX [SIZE TURN]
#
# prints the automation commands; the screenshots are DIR/<scene>SUFFIX.png.
# With SIZE and TURN the question is also shown turned to the window size
# TURN (playTurned) and turned back to SIZE. The caller adds what follows
# the lesson and the final "quit".
screen_walk() {
  local dir=$1 suffix=$2 size=${3:-} turn=${4:-}
  echo "frames 30"
  echo "screenshot $dir/start$suffix.png"
  echo "click btnPlay"
  echo "frames 30"
  echo "screenshot $dir/category$suffix.png"
  echo "click btnCategory1"
  echo "frames 40"
  echo "screenshot $dir/play$suffix.png"
  if [ -n "$turn" ]; then
    echo "resize $turn"
    echo "frames 5"
    echo "screenshot $dir/playTurned$suffix.png"
    echo "resize $size"
    echo "frames 5"
  fi
  # Answers until the quiz ends; clicks after its end are refused and harmless.
  for i in $(seq 1 12); do
    echo "click btnWord$(((i % 4) + 1))"
    echo "wait 2.1"
  done
  echo "wait 1"
  echo "click btnCloseAd"
  echo "frames 40"
  echo "screenshot $dir/playResult$suffix.png"
  echo "click btnReview"
  echo "frames 40"
  echo "screenshot $dir/playReview$suffix.png"
  echo "click btnHome"
  echo "frames 20"
  echo "click btnStats"
  echo "frames 40"
  echo "screenshot $dir/stats$suffix.png"
  echo "key escape"
  echo "frames 20"
  echo "click btnSettings"
  echo "frames 30"
  echo "screenshot $dir/settings$suffix.png"
  echo "key escape"
  echo "frames 20"
  echo "click btnLearn"
  echo "frames 20"
  echo "click btnCategory1"
  echo "frames 40"
  echo "screenshot $dir/learn$suffix.png"
}
