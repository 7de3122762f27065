#pragma once
// The browser's platform: links open in a new tab (web addresses only; a store
// link becomes its store web page), a share goes to the Web Share API where the
// browser has it, else to the clipboard. The page's script does both
// (web/kidwords-web.js); the program only hands over the texts.

#include <string>

#include "engine/Platform.hpp"

namespace engine::web {

class WebPlatform final : public PlatformBackend {
 public:
  void OpenLink(const std::string& url) override;
  void Share(const std::string& subject, const std::string& title, const std::string& text) override;
};

}  // namespace engine::web
