#pragma once
// The prefs store of the browser build: the learner's values live in the
// page's IndexedDB (localStorage where IndexedDB cannot be opened). The page
// reads every entry before the program starts (web/kidwords-web.js), so reads
// are served from memory and the first frame never waits for storage; every
// write is handed to the browser at once as its own transaction, committed
// with strict durability, so it is on disk as soon as the browser allows.

#include <string>

#include "engine/MemoryPrefsStore.hpp"
#include "engine/Prefs.hpp"

namespace engine::web {

class WebPrefsStore final : public PrefsStore {
 public:
  /// The entries of store `name` (one per app of the family, by package id)
  /// that the page loaded before start-up. Never throws: unreadable entries
  /// are logged and skipped.
  explicit WebPrefsStore(std::string name);

  std::optional<PrefValue> Get(const std::string& key) override;
  void Set(const std::string& key, const PrefValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  // Reads are served from here; it holds every write, persisted or not.
  MemoryPrefsStore cache_;
};

/// The store's name for a data directory: its last path component (the
/// package id), "kidwords" for an empty or root path.
std::string StoreNameForDirectory(const std::string& dir);

}  // namespace engine::web
