#pragma once
// Child profiles: up to eight children on one device, each with a name, an
// avatar and a key-value store of their own. Only the store behind Prefs
// changes when another child plays; every screen goes on reading and writing
// Prefs as if there were one child. The first start finds no list of children
// and makes one unnamed child whose store is the one that was already there,
// so nothing existing moves or is lost.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.hpp"

namespace engine {

struct Profile {
  int id = 1;           // 1 to kMaxProfiles; names the store, never the name
  std::string name;     // "" for the first, unnamed child
  int avatar = 1;       // 1 to kAvatarCount
};

/// Where the stores live: the platform layer provides one (a folder of SQLite
/// files on the desktop, the browser's storage on the web, memory in tests).
class ProfileStorage {
 public:
  virtual ~ProfileStorage() = default;
  /// The store of child `id`. Child 1's is the store from before profiles.
  virtual std::unique_ptr<PrefsStore> OpenChild(int id) = 0;
  /// Deletes child `id`'s store for good; it is not open.
  virtual void RemoveChild(int id) = 0;
  /// The store that holds the list of children.
  virtual std::unique_ptr<PrefsStore> OpenList() = 0;
};

/// Stores that live for the process (tests, --no-save, no data folder).
class MemoryProfileStorage final : public ProfileStorage {
 public:
  std::unique_ptr<PrefsStore> OpenChild(int id) override;
  void RemoveChild(int id) override;
  std::unique_ptr<PrefsStore> OpenList() override;

 private:
  std::vector<std::pair<int, std::shared_ptr<PrefsStore>>> stores_;  // id 0: the list
  std::shared_ptr<PrefsStore>& Slot(int id);
};

/// A store that hands every call to a shared one: lets a storage keep a
/// store alive while Prefs holds it.
class SharedPrefsStore final : public PrefsStore {
 public:
  explicit SharedPrefsStore(std::shared_ptr<PrefsStore> target) : target_(std::move(target)) {}
  std::optional<PrefValue> Get(const std::string& key) override { return target_->Get(key); }
  void Set(const std::string& key, const PrefValue& value) override { target_->Set(key, value); }
  void Delete(const std::string& key) override { target_->Delete(key); }
  void DeleteAll() override { target_->DeleteAll(); }
  void BeginBatch() override { target_->BeginBatch(); }
  void EndBatch() override { target_->EndBatch(); }

 private:
  std::shared_ptr<PrefsStore> target_;
};

/// The desktop's storage in the data folder `dir`: child 1 in prefs.sqlite3
/// (the file from before profiles), child N in child-N.sqlite3, the list in
/// children.sqlite3. Defined by the platform's store (SQLite or browser).
std::unique_ptr<ProfileStorage> OpenProfileStorage(const std::string& dir);

struct Profiles {
  Profiles() = delete;
  static constexpr int kMaxProfiles = 8;
  static constexpr int kAvatarCount = 12;
  /// Longest name, in characters.
  static constexpr size_t kMaxNameLength = 16;

  /// Reads the list of children from `storage` (making the first, unnamed
  /// one when there is none) and installs the active child's store behind
  /// Prefs. nullptr: in-memory storage.
  static void Open(std::unique_ptr<ProfileStorage> storage);
  /// Forgets the storage; Prefs gets a fresh in-memory store (tests).
  static void Close();

  static const std::vector<Profile>& List();
  static const Profile& Active();
  /// The name, or "Player N" for an unnamed child.
  static std::string DisplayName(const Profile& profile);
  static const Profile* Find(int id);

  /// A name a child can have: 1 to kMaxNameLength characters of UTF-8 text
  /// without control characters or markup brackets, not only spaces. The
  /// name is trimmed first; "" when it cannot be used.
  static std::string CleanName(const std::string& name);
  /// A new child with an empty store; its id, or nullopt when there are
  /// kMaxProfiles already or the name or avatar cannot be used.
  static std::optional<int> Add(const std::string& name, int avatar);
  static bool Rename(int id, const std::string& name);
  static bool SetAvatar(int id, int avatar);
  /// Deletes a child and that child's store only. The last child cannot be
  /// removed; removing the active child makes the first remaining one active.
  static bool Remove(int id);
  /// Closes the active child's store and opens `id`'s behind Prefs.
  static bool Switch(int id);
};

}  // namespace engine
