/*
 * Keeps the prefs in memory and mirrors each change to the page's script. The constructor fills
 * the cache from one JSON dump; Get then reads the cache alone, while Set, Delete and DeleteAll
 * change the cache first and pass the same change on under the store's name. Nothing is read from
 * the page again, so a second instance of the same name would miss this one's later writes.
 */
#include "engine/web/WebPrefsStore.hpp"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.hpp"
#include "engine/SqlitePrefsStore.hpp"

// The JavaScript half lives in web/kidwords-web.js (Module.kidwordsPrefs); a
// page without it (a bare test page) keeps values for the visit only.

// JSON text [{"k":key,"t":"i"|"s","v":value}, ...], malloc'ed; the caller frees it.
EM_JS(char*, kidwords_prefs_load, (const char* name), {
  var prefs = Module['kidwordsPrefs'];
  var entries = prefs ? prefs.entries(UTF8ToString(name)) : [];
  var text = JSON.stringify(entries);
  var size = lengthBytesUTF8(text) + 1;
  var ptr = _malloc(size);
  stringToUTF8(text, ptr, size);
  return ptr;
});

// The tag 'i' must match the one the constructor tests on load, or the entry is skipped at the
// next start.
EM_JS(void, kidwords_prefs_put_int, (const char* name, const char* key, int value), {
  var prefs = Module['kidwordsPrefs'];
  if (prefs) prefs.put(UTF8ToString(name), UTF8ToString(key), 'i', value);
});

EM_JS(void, kidwords_prefs_put_string, (const char* name, const char* key, const char* value), {
  var prefs = Module['kidwordsPrefs'];
  if (prefs) prefs.put(UTF8ToString(name), UTF8ToString(key), 's', UTF8ToString(value));
});

EM_JS(void, kidwords_prefs_delete, (const char* name, const char* key), {
  var prefs = Module['kidwordsPrefs'];
  if (prefs) prefs.remove(UTF8ToString(name), UTF8ToString(key));
});

EM_JS(void, kidwords_prefs_clear, (const char* name), {
  var prefs = Module['kidwordsPrefs'];
  if (prefs) prefs.clear(UTF8ToString(name));
});

namespace engine::web {

WebPrefsStore::WebPrefsStore(std::string name) : name_(std::move(name)) {
  char* raw = kidwords_prefs_load(name_.c_str());
  // With exceptions turned off, malformed text yields a discarded value, which is no array and so
  // takes the same exit as JSON of another shape.
  auto entries = nlohmann::json::parse(raw, nullptr, false);
  std::free(raw);
  if (!entries.is_array()) {
    Log::Write("prefs: the stored entries are unreadable; starting empty");
    return;
  }
  int skipped = 0;
  for (const auto& e : entries) {
    // Order matters: indexing a const object by a missing key is undefined, so contains comes
    // before each lookup.
    if (!e.is_object() || !e.contains("k") || !e["k"].is_string() || !e.contains("t") || !e.contains("v")) {
      ++skipped;
      continue;
    }
    PrefValue value;
    if (e["t"] == "i" && e["v"].is_number_integer()) {
      // Values are 32-bit; anything else was not written by this store.
      auto n = e["v"].get<int64_t>();
      // Checked before the cast: 2147483648, one past INT32_MAX, is skipped instead of becoming a
      // negative number.
      if (n < INT32_MIN || n > INT32_MAX) {
        ++skipped;
        continue;
      }
      value.kind = PrefValue::Kind::Int;
      value.intValue = static_cast<int32_t>(n);
    } else if (e["t"] == "s" && e["v"].is_string()) {
      value.kind = PrefValue::Kind::String;
      value.stringValue = e["v"].get<std::string>();
    } else {
      ++skipped;
      continue;
    }
    // Straight into the cache: going through Set would write every loaded entry back to the page.
    cache_.Set(e["k"].get<std::string>(), value);
  }
  if (skipped > 0) Log::Write("prefs: skipped " + std::to_string(skipped) + " unreadable entries");
}

std::optional<PrefValue> WebPrefsStore::Get(const std::string& key) { return cache_.Get(key); }

void WebPrefsStore::Set(const std::string& key, const PrefValue& value) {
  cache_.Set(key, value);
  if (value.kind == PrefValue::Kind::Int) {
    kidwords_prefs_put_int(name_.c_str(), key.c_str(), value.intValue);
  } else {
    kidwords_prefs_put_string(name_.c_str(), key.c_str(), value.stringValue.c_str());
  }
}

void WebPrefsStore::Delete(const std::string& key) {
  cache_.Delete(key);
  kidwords_prefs_delete(name_.c_str(), key.c_str());
}

void WebPrefsStore::DeleteAll() {
  cache_.DeleteAll();
  kidwords_prefs_clear(name_.c_str());
}

// "/data/app/" loses its trailing slash and gives "app". "/" is kept by the size check, leaves
// nothing after its slash and so gives "kidwords", as does an empty path.
std::string StoreNameForDirectory(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  auto slash = d.find_last_of('/');
  std::string last = slash == std::string::npos ? d : d.substr(slash + 1);
  return last.empty() ? "kidwords" : last;
}

}  // namespace engine::web

namespace engine {

// The browser build has no SQLite: the data directory's last component names
// the browser-side store instead, so AppBoot opens the learner's store the
// same way on every platform.
bool OpenPersistentPrefs(const std::string& dir) {
  // Succeeds even on a page without the script's store, where the cache alone holds the values.
  Prefs::Install(std::make_unique<web::WebPrefsStore>(web::StoreNameForDirectory(dir)));
  return true;
}

}  // namespace engine
