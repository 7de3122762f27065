#pragma once
// A handful of SDL threads working through one batch (a screen's pictures, a
// frame's new labels) side by side, joined before the next batch.

#include <SDL.h>

#include <vector>

namespace engine::sdl {

class WorkerThreads {
 public:
  /// Starts `run(self)` on one thread per processor, at most `most` and no
  /// more than there are `jobs`.
  void Start(int (*run)(void*), void* self, size_t jobs, unsigned most, const char* name);
  /// Waits for every thread started to end.
  void Join();
  bool None() const { return threads_.empty(); }

 private:
  std::vector<SDL_Thread*> threads_;
};

}  // namespace engine::sdl
