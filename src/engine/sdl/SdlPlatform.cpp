#include "engine/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"

namespace engine::sdl {

void Toast::Show(std::string message, double now) {
  message_ = std::move(message);
  shownAt_ = now;
}

const std::string& Toast::Message(double now) const {
  static const std::string kNone;
  return Visible(now) ? message_ : kNone;
}

float Toast::Alpha(double now) const {
  if (!Visible(now)) return 0;
  double left = shownAt_ + kSeconds - now;
  return left >= kFadeSeconds ? 1.0f : static_cast<float>(left / kFadeSeconds);
}

void SdlPlatform::Share(const std::string&, const std::string&, const std::string& text) {
  // A desktop has no share sheet: the clipboard is the way to pass it on.
  if (SDL_SetClipboardText(text.c_str()) != 0) Log::Write(std::string("cannot copy to the clipboard: ") + SDL_GetError());
  if (toast_) toast_->Show(kSharedMessage, SceneManager::Time());
}

}  // namespace engine::sdl
