// Punch-scale sequences: created paused, kept after completion, restartable;
// the completion action runs once per completed run.

#include <gtest/gtest.h>

#include "engine/Tween.hpp"
#include "engine/Widget.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The two punches add up to a run of 0.8 + 0.2 = 1.0 s, which the timings in the tests rest on.
// The completion action captures `this`, so a Fixture must stay where it was built.
struct Fixture {
  engine::Widget label{"txtMessage", engine::WidgetKind::Text};
  engine::Widget points{"txtPlayPoint", engine::WidgetKind::Text};
  engine::TweenManager tweens;
  int completions = 0;
  float completedAt = -1;
  float now = 0;
  std::shared_ptr<engine::Sequence> seq = tweens.CreateSequence();
  Fixture() {
    seq->AppendPunchScale(&label, {0.5f, 0.2f, 0}, 0.8f, 1, 0.1f)
        .AppendPunchScale(&points, {0.1f, 0.1f, 0}, 0.2f, 1, 0.1f)
        .OnComplete([this] {
          ++completions;
          completedAt = now;
        });
  }
  void Run(float seconds) {
    // Rounds to the nearest whole frame, since a quotient just under 24 for 0.4 s would otherwise
    // lose a frame.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the tweens do, so completedAt holds the end of the completing
      // frame.
      now += kFrame;
      tweens.Advance(kFrame);
    }
  }
};

TEST(TweenTest, ASequenceIsCreatedPausedAndDoesNothingUntilRestarted) {
  Fixture f;
  f.Run(2);
  EXPECT_EQ(f.completions, 0);
  EXPECT_EQ(f.label.localScale, (engine::Vec3{1, 1, 1}));
}

TEST(TweenTest, RunsItsTweensOneAfterTheOtherAndCompletesOnceAfterTheirDuration) {
  Fixture f;
  f.seq->Restart();
  f.Run(0.4f);
  EXPECT_GT(f.label.localScale.x, 1.2f) << "the message swings out first";
  EXPECT_EQ(f.points.localScale, (engine::Vec3{1, 1, 1})) << "the points wait for the message";
  f.Run(0.5f);
  // At 0.9 s the message has finished and the points are halfway through their 0.2 s.
  EXPECT_NE(f.points.localScale, (engine::Vec3{1, 1, 1}));
  f.Run(0.2f);
  EXPECT_EQ(f.completions, 1);
  EXPECT_NEAR(f.completedAt, 1.0f, kFrame * 1.01f);
  EXPECT_EQ(f.label.localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(f.points.localScale, (engine::Vec3{1, 1, 1}));
}

TEST(TweenTest, ARestartWhileRunningCompletesOnceOneSecondAfterTheLastRestart) {
  Fixture f;
  f.seq->Restart();
  f.Run(0.5f);
  f.seq->Restart();
  // Run time would reach 0.5 + 0.7 = 1.2 s here if the restart did not begin again from zero, and
  // the sequence would complete too early.
  f.Run(0.7f);
  f.seq->Restart();
  float lastRestart = f.now;
  f.Run(3);
  EXPECT_EQ(f.completions, 1);
  EXPECT_NEAR(f.completedAt - lastRestart, 1.0f, kFrame * 1.01f);
  EXPECT_EQ(f.label.localScale, (engine::Vec3{1, 1, 1})) << "a restart mid-swing lost the rest scale";
}

TEST(TweenTest, AKeptSequenceCanBeRestartedAnyNumberOfTimes) {
  Fixture f;
  for (int run = 1; run <= 5; ++run) {
    f.seq->Restart();
    // 1.2 s outlasts the 1.0 s run, so a sequence that looped or stayed finished would break the
    // count.
    f.Run(1.2f);
    EXPECT_EQ(f.completions, run);
  }
}

TEST(TweenTest, AShakeSwingsBothWaysAndSettles) {
  // OffsetAt is asked directly, so no target widget is needed.
  engine::PunchScale shake{nullptr, {0.1f, 0.1f, 0}, 1.2f, 5, 0.4f};
  bool below = false, above = false;
  for (float t = 0; t < 1.2f; t += 0.01f) {
    float x = shake.OffsetAt(t).x;
    below |= x < -0.005f;
    above |= x > 0.005f;
  }
  EXPECT_TRUE(below && above);
  EXPECT_EQ(shake.OffsetAt(1.2f).x, 0);
  engine::PunchScale bump{nullptr, {0.1f, 0.1f, 0}, 1.2f, 1, 0.1f};
  EXPECT_NEAR(bump.OffsetAt(0.6f).x, 0.1f, 1e-4);
}

}  // namespace
