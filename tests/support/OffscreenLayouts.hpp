#pragma once
// The SDL window's tests: SDL's offscreen video driver (no display) and dummy
// sound driver, the app's assets, and the feature layouts of
// tests/data/layouts/sdl in place of the app's.

#include <cstdlib>

#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"

namespace testing_support {

inline void UseOffscreenLayouts() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SceneManager::Shutdown();
  engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
  engine::SceneManager::SetLayoutsDir(KIDWORDS_TEST_DATA_DIR "/layouts/sdl");
}

inline void EndOffscreenLayouts() {
  engine::SceneManager::Shutdown();
  engine::SceneManager::SetLayoutsDir("");
}

}  // namespace testing_support
