#include "engine/web/WebPlatform.hpp"

#include <emscripten.h>

// The texts travel as strings; the page decides what a browser may open.
EM_JS(void, kidwords_open_link, (const char* url), {
  if (Module['kidwordsOpenLink']) Module['kidwordsOpenLink'](UTF8ToString(url));
});

EM_JS(void, kidwords_share, (const char* subject, const char* title, const char* text), {
  if (Module['kidwordsShare']) Module['kidwordsShare'](UTF8ToString(subject), UTF8ToString(title), UTF8ToString(text));
});

namespace engine::web {

void WebPlatform::OpenLink(const std::string& url) { kidwords_open_link(url.c_str()); }

void WebPlatform::Share(const std::string& subject, const std::string& title, const std::string& text) {
  kidwords_share(subject.c_str(), title.c_str(), text.c_str());
}

}  // namespace engine::web
