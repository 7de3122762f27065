#pragma once
// The browser's platform: documents are downloads and uploads; links open in a new tab (web addresses only; a store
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
  /// A download under the path's file name.
  bool SaveDocument(const std::string& path, const std::string& text, std::string& where, std::string& error) override;
  /// The browser's file picker; the page hands the file back through
  /// kidwords_document_opened.
  void OpenDocument(const std::string& path, std::size_t maxBytes, DocumentOpened done) override;
};

}  // namespace engine::web
