#include "engine/Routine.hpp"

#include <algorithm>

namespace engine {
namespace {
// Simulated time is a sum of frame steps; allow for its rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) { h.promise().scheduler->Suspend(h, seconds); }

RoutineScheduler::~RoutineScheduler() {
  for (auto& w : waiting_) w.handle.destroy();
}

void RoutineScheduler::Start(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  h.promise().scheduler = this;
  Resume(h);
}

void RoutineScheduler::Resume(Routine::Handle h) {
  h.resume();
  if (h.done()) h.destroy();
  // Otherwise it suspended on a wait and registered itself.
}

void RoutineScheduler::Suspend(Routine::Handle h, double seconds) {
  waiting_.push_back({h, now_ + std::max(0.0, seconds), frame_});
}

void RoutineScheduler::Tick(double now, long frame) {
  now_ = now;
  frame_ = frame;
  // Only the routines waiting before this tick are due; one that a resumed
  // routine starts or re-suspends now waits for a later frame.
  std::vector<Waiting> due;
  std::vector<Waiting> still;
  for (auto& w : waiting_) {
    (w.suspendedFrame < frame && now + kTimeEpsilon >= w.resumeAt ? due : still).push_back(w);
  }
  waiting_ = std::move(still);
  for (auto& w : due) Resume(w.handle);
}

double RoutineScheduler::NextWakeTime() const {
  double best = -1;
  for (const auto& w : waiting_) {
    if (best < 0 || w.resumeAt < best) best = w.resumeAt;
  }
  return best;
}

}  // namespace engine
