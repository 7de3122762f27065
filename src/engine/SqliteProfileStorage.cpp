// The children's stores on the desktop: SQLite files side by side in the data
// folder. Child 1 keeps prefs.sqlite3, the file from before there were
// profiles; the file names come from the child's number, never the name.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/Log.hpp"
#include "engine/Profiles.hpp"
#include "engine/SqlitePrefsStore.hpp"

namespace engine {
namespace {

// The list of children is made at the first change only: a device with one
// child never gets the file, and a read-only data folder logs one line (the
// child's store), not two.
class LazyListStore final : public PrefsStore {
 public:
  explicit LazyListStore(std::string path) : path_(std::move(path)) {
    if (::access(path_.c_str(), F_OK) == 0) store_ = std::make_unique<SqlitePrefsStore>(path_);
  }
  std::optional<PrefValue> Get(const std::string& key) override {
    return store_ ? store_->Get(key) : std::nullopt;
  }
  void Set(const std::string& key, const PrefValue& value) override { Opened().Set(key, value); }
  void Delete(const std::string& key) override { Opened().Delete(key); }
  void DeleteAll() override { Opened().DeleteAll(); }
  void BeginBatch() override {
    if (store_) store_->BeginBatch();
  }
  void EndBatch() override {
    if (store_) store_->EndBatch();
  }

 private:
  PrefsStore& Opened() {
    if (!store_) store_ = std::make_unique<SqlitePrefsStore>(path_);
    return *store_;
  }
  std::string path_;
  std::unique_ptr<SqlitePrefsStore> store_;
};

class SqliteProfileStorage final : public ProfileStorage {
 public:
  explicit SqliteProfileStorage(std::string dir) : dir_(std::move(dir)) {}

  std::unique_ptr<PrefsStore> OpenChild(int id) override { return std::make_unique<SqlitePrefsStore>(ChildFile(id)); }

  void RemoveChild(int id) override {
    const std::string file = ChildFile(id);
    // The database with its write-ahead log and index.
    for (const std::string& path : {file, file + "-wal", file + "-shm", file + "-journal"}) {
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Log::Write("profiles: cannot delete " + path + ": " + std::strerror(errno));
      }
    }
  }

  std::unique_ptr<PrefsStore> OpenList() override {
    return std::make_unique<LazyListStore>(dir_ + "/children.sqlite3");
  }

 private:
  std::string ChildFile(int id) const {
    return id == 1 ? dir_ + "/prefs.sqlite3" : dir_ + "/child-" + std::to_string(id) + ".sqlite3";
  }
  std::string dir_;
};

}  // namespace

std::unique_ptr<ProfileStorage> OpenProfileStorage(const std::string& dir) {
  if (dir.empty()) return std::make_unique<MemoryProfileStorage>();
  return std::make_unique<SqliteProfileStorage>(dir);
}

}  // namespace engine
