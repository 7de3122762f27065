#pragma once
// The automation protocol's frames in the window: events are polled, the frame
// runs on the fixed 1/60 s step (runs stay reproducible), then it is drawn and
// presented. Screenshots are PNGs of the drawn frame.

#include "app/FrameDriver.hpp"
#include "engine/sdl/SdlWindow.hpp"

namespace engine::sdl {

class SdlFrameDriver final : public app::FrameDriver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  explicit SdlFrameDriver(SdlWindow& window) : window_(window) {}
  void RunFrame(const std::function<void()>& input) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  void Resize(int width, int height) override { window_.Resize(width, height); }

 private:
  SdlWindow& window_;
};

}  // namespace engine::sdl
