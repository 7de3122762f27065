#include "engine/sdl/WorkerThreads.hpp"

#include <algorithm>

namespace engine::sdl {

void WorkerThreads::Start(int (*run)(void*), void* self, size_t jobs, unsigned most, const char* name) {
  const size_t processors = static_cast<size_t>(std::max(1, SDL_GetCPUCount()));
  const size_t count = std::min({static_cast<size_t>(most), processors, jobs});
  // SDL's threads, not std::thread: SDL frees what it keeps per thread (its
  // error text, set by a file or a font that fails) when one of its own ends.
  for (size_t i = 0; i < count; ++i) {
    if (SDL_Thread* t = SDL_CreateThread(run, name, self)) threads_.push_back(t);
  }
}

void WorkerThreads::Join() {
  for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
  threads_.clear();
}

}  // namespace engine::sdl
