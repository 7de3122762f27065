#pragma once
// Timed routines on the main thread, as C++20 coroutines:
//
//   engine::Routine PlayNextTurn(float wait) { ...; co_await engine::WaitSeconds(wait); ... }
//   scene.StartRoutine(PlayNextTurn(2));
//
// A started routine runs at once up to its first wait. A wait of n seconds
// resumes it on the first frame at which n simulated seconds have passed; a
// wait of 0 on the next frame. A routine ends with the scheduler (its scene).

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Awaitable: suspends the routine for `seconds` of simulated time.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Owns the routines of one scene and resumes them from the frame loop.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine at once up to its first wait (or its end).
  void Start(Routine routine);
  /// Sets the clock at the start of a frame, so that a wait started by an
  /// input handler counts from this frame's time.
  void SetClock(double now, long frame) {
    now_ = now;
    frame_ = frame;
  }
  /// Called once per frame after the clock advanced: resumes every routine
  /// whose wait is over. Routines started while resuming wait for their own time.
  void Tick(double now, long frame);
  size_t WaitingCount() const { return waiting_.size(); }
  /// The earliest time a waiting routine wants to resume, or a negative value.
  double NextWakeTime() const;

  // Used by WaitSeconds.
  void Suspend(Routine::Handle h, double seconds);

 private:
  struct Waiting {
    Routine::Handle handle;
    double resumeAt;
    long suspendedFrame;
  };
  void Resume(Routine::Handle h);
  std::vector<Waiting> waiting_;
  double now_ = 0;
  long frame_ = 0;
};

}  // namespace engine
