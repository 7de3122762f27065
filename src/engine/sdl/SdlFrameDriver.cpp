/*
 * Runs scripted frames and takes screenshots through the window.
 */
#include "engine/sdl/SdlFrameDriver.hpp"

namespace engine::sdl {

void SdlFrameDriver::RunFrame(const std::function<void()>& input) {
  window_.PumpEvents();
  window_.Frame(kFrameSeconds, input);
  window_.Draw();
  window_.Present();
}

bool SdlFrameDriver::Screenshot(const std::string& file, std::string& error) {
  // The window draws again before reading, since presenting invalidates the back buffer.
  return window_.Screenshot(file, error);
}

}  // namespace engine::sdl
