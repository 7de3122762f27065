#pragma once
// The desktop platform of the window: links go to the system opener (argument
// vector, no shell); a share puts the text on the clipboard and says so in a
// toast drawn above every scene.

#include <memory>
#include <string>

#include "engine/Platform.hpp"

namespace engine::sdl {

/// The confirmation shown for a while after a share, on the frame clock.
class Toast {
 public:
  static constexpr double kSeconds = 2.5;
  static constexpr double kFadeSeconds = 0.4;
  void Show(std::string message, double now);
  /// The message while it shows, else "".
  const std::string& Message(double now) const;
  /// 1 while shown, fading to 0 over the last moments.
  float Alpha(double now) const;
  bool Visible(double now) const { return !message_.empty() && now < shownAt_ + kSeconds; }

 private:
  std::string message_;
  double shownAt_ = 0;
};

class SdlPlatform final : public DesktopPlatform {
 public:
  static constexpr const char* kSharedMessage = "Copied to the clipboard - paste it to share!";
  explicit SdlPlatform(std::shared_ptr<Toast> toast) : toast_(std::move(toast)) {}
  void Share(const std::string& subject, const std::string& title, const std::string& text) override;

 private:
  std::shared_ptr<Toast> toast_;
};

}  // namespace engine::sdl
