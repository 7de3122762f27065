// Timed routines: they run at once to their first wait; a wait of n seconds
// resumes on the first frame at which n simulated seconds have passed.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Routine.hpp"
#include "support/ParamName.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The frame is taken by reference, so the second mark reads the clock's value at the time of
// resuming. Both references must outlive the suspended routine.
engine::Routine WaitThenMark(double seconds, std::vector<long>& marks, const long& frame) {
  marks.push_back(frame);
  co_await engine::WaitSeconds(seconds);
  marks.push_back(frame);
}

// Simulated time, moved by hand one frame at a time. Time and frame number advance before the
// scheduler sees them, so a routine resumed in Tick reads the new frame.
struct Clock {
  engine::RoutineScheduler scheduler;
  long frame = 0;
  double now = 0;
  void Frame() {
    ++frame;
    now += kFrame;
    scheduler.SetClock(now, frame);
    scheduler.Tick(now, frame);
  }
};

struct WaitCase {
  double seconds;
  long resumeFrame;  // frames after the start frame
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

// A wait of 0.5 s is 30 frames of 1/60 s; 2.01 s is 120.6 frames and so resumes on the 121st. A
// wait of 0 still gives up the current frame and resumes on the next one.
TEST_P(RoutineWaitTest, ResumesOnTheFrameTheWaitIsOver) {
  Clock clock;
  std::vector<long> marks;
  clock.scheduler.Start(WaitThenMark(GetParam().seconds, marks, clock.frame));
  ASSERT_EQ(marks.size(), 1u) << "did not run at once up to its wait";
  // The limit of 400 frames lies well above the longest case, 121, and turns a routine that never
  // resumes into a failure instead of an endless loop.
  for (int i = 0; i < 400 && marks.size() < 2; ++i) clock.Frame();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1] - marks[0], GetParam().resumeFrame);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{0, 1}, WaitCase{1.0 / 60.0, 1}, WaitCase{0.5, 30}, WaitCase{2, 120},
                                           WaitCase{2.01, 121}),
                         [](const auto& info) {
                           char seconds[32];
                           // "%g" keeps the names distinct, such as "2s" and "2.01s"; GoogleTest
                           // needs a different name for each case.
                           std::snprintf(seconds, sizeof seconds, "%gs", info.param.seconds);
                           return ParamName(seconds);
                         });

// Each level starts the next before reaching its own wait, so all three "run" lines are logged
// before the outermost Start returns. Depth 2 starts nothing, which ends the chain.
engine::Routine Chain(engine::RoutineScheduler& s, std::vector<std::string>& log, int depth) {
  log.push_back("run " + std::to_string(depth));
  if (depth < 2) s.Start(Chain(s, log, depth + 1));  // started from inside a routine
  co_await engine::WaitSeconds(0);
  log.push_back("resumed " + std::to_string(depth));
}

TEST(RoutineTest, ARoutineStartedInsideAnotherRunsAtOnceAndWaitsItsOwnTurn) {
  Clock clock;
  std::vector<std::string> log;
  clock.scheduler.Start(Chain(clock.scheduler, log, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"run 0", "run 1", "run 2"}));
  clock.Frame();
  // One frame resumes all three, adding three lines to the first three; each then runs to its end,
  // so none is left waiting.
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(clock.scheduler.WaitingCount(), 0u);
}

// Never finishes by itself, so only destroying its suspended frame can end it. Starting it runs to
// the first wait without counting; each later frame adds one tick.
engine::Routine Forever(int& ticks) {
  while (true) {
    co_await engine::WaitSeconds(0);
    ++ticks;
  }
}

TEST(RoutineTest, WaitingRoutinesEndWithTheirScheduler) {
  // Declared outside the block because the routine holds a reference to it, and it is read again
  // after the scheduler is gone.
  int ticks = 0;
  {
    Clock clock;
    clock.scheduler.Start(Forever(ticks));
    clock.Frame();
    clock.Frame();
    EXPECT_EQ(ticks, 2);
  }  // destroying the scheduler destroys the suspended frame (ASan would catch a leak)
  EXPECT_EQ(ticks, 2);
}

}  // namespace
