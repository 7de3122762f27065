#pragma once
// The real prefs store: one SQLite database file. Every write is committed
// and synced before the call returns, so a learner's last answer survives the
// process being killed or the power going off right after it. When the file
// cannot be opened or a write fails, that is logged once and the store goes
// on in memory only: losing persistence must never stop the app.

#include <string>

#include "engine/MemoryPrefsStore.hpp"
#include "engine/Prefs.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
 public:
  /// Opens (or creates, readable by the user only) the database at `path` and
  /// reads every entry into memory. Never throws: a failure is logged once.
  explicit SqlitePrefsStore(std::string path);
  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  std::optional<PrefValue> Get(const std::string& key) override;
  void Set(const std::string& key, const PrefValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  /// A batch's writes are committed together at its end, with one sync. A
  /// store that did not exist is made at the end of the batch (or at the
  /// first write outside one), with everything written so far, synced once
  /// and put in place whole: a crash before then leaves no store, never a
  /// half-made one.
  void BeginBatch() override;
  void EndBatch() override;

  /// False once the database could not be opened or a write failed: from
  /// then on values live in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

 private:
  void Open();
  /// A store not there yet: made beside its place, not synced, until Publish.
  bool OpenNew();
  bool Publish();
  /// Opens path_ for writing (write-ahead log, every commit synced); false,
  /// logged and memory-only, when it cannot.
  bool Connect();
  /// Whether a write may go to the file now: publishes a new store first
  /// when no batch holds it, opens the batch's transaction.
  bool ReadyToWrite();
  bool Exec(const char* sql, std::string& message);
  bool LoadAll();
  bool Prepare();
  /// Steps a bound statement once and resets it; false (and memory-only from
  /// then on) when it did not complete.
  bool Run(sqlite3_stmt* statement);
  void GiveUp(const std::string& what, const std::string& message);
  /// Opening for writing failed: shows the file's values read-only when it
  /// can still be read ("cannot write"), else nothing ("cannot open").
  void GiveUpOpen(const std::string& message);
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool batching_ = false;
  bool inTransaction_ = false;
  // A new store being made, locked against another process making it too.
  std::string newPath_;
  int newFd_ = -1;
  // Reads are served from here; it holds every write, persisted or not.
  MemoryPrefsStore cache_;
};

/// Installs a SqlitePrefsStore at `dir`/prefs.sqlite3 behind Prefs. An empty
/// `dir` (no data directory could be made; already logged) installs the
/// in-memory store. True when the values are persistent.
bool OpenPersistentPrefs(const std::string& dir);

}  // namespace engine
