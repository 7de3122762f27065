/*
 * Forwards typed reads and writes to the one installed store and turns a missing key or a value of
 * the other kind into the caller's default.
 */
#include "engine/Prefs.hpp"

#include "engine/MemoryPrefsStore.hpp"

namespace engine {
namespace {
std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
  return store;
}
}  // namespace

PrefsStore& Prefs::Store() { return *Current(); }

// The new store already exists when the old one is destroyed. To close the old one before opening
// its successor, install nullptr first. References from Store() end here.
void Prefs::Install(std::unique_ptr<PrefsStore> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto v = Store().Get(key);
  return v && v->kind == PrefValue::Kind::Int ? v->intValue : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Store().Set(key, PrefValue{PrefValue::Kind::Int, value, {}});
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto v = Store().Get(key);
  return v && v->kind == PrefValue::Kind::String ? v->stringValue : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Store().Set(key, PrefValue{PrefValue::Kind::String, 0, value});
}

// True for either kind, so GetInt can still give its default for a key that exists.
bool Prefs::HasKey(const std::string& key) { return Store().Get(key).has_value(); }
void Prefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
// Batches belong to the store installed now; an Install before EndBatch would send the end to
// another store.
void Prefs::BeginBatch() { Store().BeginBatch(); }
void Prefs::EndBatch() { Store().EndBatch(); }

}  // namespace engine
