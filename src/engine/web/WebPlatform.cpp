#include "engine/web/WebPlatform.hpp"

#include <emscripten.h>

#include <optional>
#include <string>

// The texts travel as strings; the page decides what a browser may open.
EM_JS(void, kidwords_open_link, (const char* url), {
  if (Module['kidwordsOpenLink']) Module['kidwordsOpenLink'](UTF8ToString(url));
});

EM_JS(void, kidwords_share, (const char* subject, const char* title, const char* text), {
  if (Module['kidwordsShare']) Module['kidwordsShare'](UTF8ToString(subject), UTF8ToString(title), UTF8ToString(text));
});

EM_JS(void, kidwords_save_document, (const char* name, const char* text), {
  if (Module['kidwordsSaveDocument']) Module['kidwordsSaveDocument'](UTF8ToString(name), UTF8ToString(text));
});

EM_JS(void, kidwords_open_document, (double maxBytes), {
  if (Module['kidwordsOpenDocument']) Module['kidwordsOpenDocument'](maxBytes);
});

namespace {
// The picker answers once, later, or never (the user closed it).
engine::DocumentOpened& PendingOpen() {
  static engine::DocumentOpened pending;
  return pending;
}
}  // namespace

extern "C" {
/// The page's answer to kidwords_open_document: the file's text (at most
/// the asked bytes + 1), or null text and a one-line error.
EMSCRIPTEN_KEEPALIVE void kidwords_document_opened(const char* text, const char* error) {
  engine::DocumentOpened done = std::move(PendingOpen());
  PendingOpen() = nullptr;
  if (!done) return;
  if (text) {
    done(std::string(text), "");
  } else {
    done(std::nullopt, error ? error : "The file could not be read.");
  }
}
}

namespace engine::web {

bool WebPlatform::SaveDocument(const std::string& path, const std::string& text, std::string& where, std::string&) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  kidwords_save_document(name.c_str(), text.c_str());
  where = "your downloads: " + name;
  return true;
}

void WebPlatform::OpenDocument(const std::string&, std::size_t maxBytes, DocumentOpened done) {
  PendingOpen() = std::move(done);
  kidwords_open_document(static_cast<double>(maxBytes));
}

void WebPlatform::OpenLink(const std::string& url) { kidwords_open_link(url.c_str()); }

void WebPlatform::Share(const std::string& subject, const std::string& title, const std::string& text) {
  kidwords_share(subject.c_str(), title.c_str(), text.c_str());
}

}  // namespace engine::web
