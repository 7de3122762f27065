#pragma once
// How the automation protocol and the main loop run frames: the headless
// driver steps the simulated clock; the window driver also polls events,
// draws and presents.

#include <functional>
#include <string>

namespace app {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  /// Runs one frame; `input` (may be empty) runs where input is handled,
  /// after the frame's clock and key edges and before any frame step.
  virtual void RunFrame(const std::function<void()>& input) = 0;
  /// Writes a PNG of the current frame; false with the reason when impossible.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  /// Gives the scenes a screen of `width` x `height` pixels: the window is
  /// resized; headless, the scene is laid out as on such a screen.
  virtual void Resize(int width, int height) = 0;
};

/// A fixed 1/60 s frame and no output: runs are deterministic.
class HeadlessFrameDriver final : public FrameDriver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  void RunFrame(const std::function<void()>& input) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  void Resize(int width, int height) override;
};

}  // namespace app
