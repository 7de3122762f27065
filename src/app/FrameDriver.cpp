/*
 * Steps the scene manager one fixed-length frame at a time and draws nothing, so a screenshot
 * request fails with a reason and a resize only changes the screen size the scenes get.
 */
#include "app/FrameDriver.hpp"

#include "engine/SceneManager.hpp"

namespace app {

void HeadlessFrameDriver::RunFrame(const std::function<void()>& input) {
  engine::SceneManager::BeginFrame(kFrameSeconds);
  if (input) input();
  engine::SceneManager::EndFrame();
}

bool HeadlessFrameDriver::Screenshot(const std::string&, std::string& error) {
  error = "screenshots need the window backend (run without --headless, e.g. with SDL_VIDEODRIVER=offscreen)";
  return false;
}

void HeadlessFrameDriver::Resize(int width, int height) {
  engine::SceneManager::SetScreenSize(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace app
