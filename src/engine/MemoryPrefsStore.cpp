/*
 * Keeps preferences in an ordered map and hands back copies, so a value already read survives its
 * key being overwritten or deleted.
 */
#include "engine/MemoryPrefsStore.hpp"

namespace engine {

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefsStore::Set(const std::string& key, const PrefValue& value) { values_[key] = value; }
void MemoryPrefsStore::Delete(const std::string& key) { values_.erase(key); }
void MemoryPrefsStore::DeleteAll() { values_.clear(); }

}  // namespace engine
