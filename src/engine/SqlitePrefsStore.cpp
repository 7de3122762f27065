#include "engine/SqlitePrefsStore.hpp"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/Log.hpp"

namespace engine {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;
constexpr int kBusyTimeoutMs = 2000;

// Run once on every open; CREATE ... IF NOT EXISTS keeps an existing table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    "  int_value INTEGER,"
    "  text_value TEXT"
    ") WITHOUT ROWID;";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value;";

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// SQLite would create the file 0644; progress is the learner's own, so the
// file is made here first, 0600 whatever the umask. Its journal and WAL files
// take the same mode from it. The directory is synced so that the new file's
// name survives a power cut too. Any failure is left for SQLite to report.
void CreatePrivateFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  ::fsync(fd);
  ::close(fd);
  int dirFd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

// SQLite's own words, with the system's reason when there is one: "unable to
// open database file" alone does not say what to fix.
std::string ErrorOf(sqlite3* db) {
  std::string message = sqlite3_errmsg(db);
  int systemError = sqlite3_system_errno(db);
  if (systemError != 0) message += std::string(" (") + std::strerror(systemError) + ")";
  return message;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// With its length, so a text is never cut short; one too long for SQLite
// fails the write instead.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Every row that SetInt or SetString could have written, into `cache`.
bool ReadRows(sqlite3* db, MemoryPrefsStore& cache) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs;", -1, &select, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    PrefValue value;
    int kind = sqlite3_column_int(select, 1);
    if (kind == kKindInt) {
      // A row edited by hand may hold anything; only what SetInt could have
      // written is taken.
      sqlite3_int64 number = sqlite3_column_int64(select, 2);
      if (sqlite3_column_type(select, 2) != SQLITE_INTEGER || number < std::numeric_limits<int32_t>::min() ||
          number > std::numeric_limits<int32_t>::max()) {
        continue;
      }
      value.kind = PrefValue::Kind::Int;
      value.intValue = static_cast<int32_t>(number);
    } else if (kind == kKindString) {
      value.kind = PrefValue::Kind::String;
      value.stringValue = ColumnText(select, 3);
    } else {
      continue;
    }
    cache.Set(ColumnText(select, 0), value);
  }
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

// The path as a file: URI, every byte but unreserved ones and '/' escaped, so
// that '?', '#' or '%' in a folder name stay part of the name.
std::string FileUri(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Reads the database file as it stands, without its write-ahead log, into
// `cache`. In a read-only folder or on a read-only disk SQLite cannot make the
// log's index, and then cannot open a WAL database even for reading; the
// learner's progress is in the file all the same, and is shown from here.
bool ReadSnapshot(const std::string& path, MemoryPrefsStore& cache) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  bool read = rc == SQLITE_OK && ReadRows(db, cache);
  sqlite3_close_v2(db);
  if (!read) cache.DeleteAll();
  return read;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::string path) : path_(std::move(path)) { Open(); }

SqlitePrefsStore::~SqlitePrefsStore() {
  EndBatch();
  // A new store nobody wrote to is still made: the next start finds it.
  if (newFd_ >= 0) Publish();
  Close();
}

void SqlitePrefsStore::Open() {
  if (::access(path_.c_str(), F_OK) != 0 && errno == ENOENT && OpenNew()) return;
  CreatePrivateFile(path_);
  if (Connect() && !LoadAll()) {
    std::string message = ErrorOf(db_);
    Close();
    GiveUpOpen(message);
  }
}

// A first start would otherwise sync a dozen times before its first frame:
// the new file, the switch to the write-ahead log, the table, each value.
// Made beside its place without syncs, with the first values, then synced
// once and moved in, the store is either not there (the next start is a
// first start again) or whole. Where that cannot be done (another process
// is making the same store, an unwritable folder), the store is made in
// place as before, and the failure reported from there.
bool SqlitePrefsStore::OpenNew() {
  const std::string temp = path_ + ".new";
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // Held until the store is in place; a leftover of a process that died is
  // not locked, and is made again from nothing.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  for (const char* end : {"-wal", "-shm", "-journal"}) ::unlink((temp + end).c_str());
  std::string message;
  bool made = ::ftruncate(fd, 0) == 0 && ::fchmod(fd, 0600) == 0 &&
              sqlite3_open_v2(temp.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  if (made) {
    sqlite3_extended_result_codes(db_, 1);
    const std::string setup = std::string("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; ") + kSchema;
    made = Exec(setup.c_str(), message) && Prepare();
  }
  newPath_ = temp;
  newFd_ = fd;
  if (!made) Close();  // removes the new file
  return made;
}

bool SqlitePrefsStore::Publish() {
  const std::string temp = std::move(newPath_);
  const int fd = newFd_;
  newPath_.clear();
  newFd_ = -1;
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Closing folds the log into the file (unsynced); then one sync of the file
  // and, once it has its name, one of the folder.
  std::string message;
  bool ok = sqlite3_close(db_) == SQLITE_OK;
  db_ = nullptr;
  if (!ok) message = "cannot close " + temp;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    message = std::string("cannot sync ") + temp + " (" + std::strerror(errno) + ")";
  }
  // Another process may have made the store in place meanwhile: it is kept,
  // and what was written here goes into it.
  bool madeElsewhere = false;
  if (ok && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) {
      madeElsewhere = true;
    } else if ((errno != EINVAL && errno != ENOSYS) || ::rename(temp.c_str(), path_.c_str()) != 0) {
      ok = false;
      message = std::string("cannot rename ") + temp + " (" + std::strerror(errno) + ")";
    }
  }
  if (!ok || madeElsewhere) {
    for (const char* end : {"", "-wal", "-shm"}) ::unlink((temp + end).c_str());
  }
  ::close(fd);
  if (!ok) {
    GiveUp("write", message);
    return false;
  }
  if (!madeElsewhere) {
    int dirFd = ::open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  if (!Connect()) return false;
  if (!madeElsewhere) return true;
  // The other process's values are read in; those written here win.
  const MemoryPrefsStore written = cache_;
  if (!LoadAll()) {
    std::string why = ErrorOf(db_);
    Close();
    GiveUp("write", why);
    return false;
  }
  // In one transaction, as a batch is written (a failed write says so).
  batching_ = true;
  for (const auto& [key, value] : written.Values()) Set(key, value);
  EndBatch();
  return db_ != nullptr;
}

bool SqlitePrefsStore::Connect() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // The handle exists (and holds the message) even when opening failed.
    std::string message = db_ ? ErrorOf(db_) : sqlite3_errstr(rc);
    Close();
    GiveUpOpen(message);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // A write-protected file opens read-only: show what it holds, but say that
  // nothing new will be kept.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    bool loaded = LoadAll();
    std::string message = loaded ? "attempt to write a readonly database" : ErrorOf(db_);
    Close();
    if (loaded) {
      GiveUp("write", message);
    } else {
      GiveUpOpen(message);
    }
    return false;
  }

  // WAL with synchronous=FULL syncs the log on every commit: a write that
  // returned is on the disk, and a half-written one is rolled back on the
  // next open. On a file made by OpenNew both are already so: nothing is
  // written here.
  std::string setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; ";
  setup += kSchema;
  std::string message;
  if (!Exec(setup.c_str(), message) || !Prepare()) {
    if (message.empty()) message = ErrorOf(db_);
    Close();
    GiveUpOpen(message);
    return false;
  }
  return true;
}

bool SqlitePrefsStore::Exec(const char* sql, std::string& message) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  message = error ? error : ErrorOf(db_);
  sqlite3_free(error);
  return false;
}

void SqlitePrefsStore::BeginBatch() { batching_ = true; }

void SqlitePrefsStore::EndBatch() {
  if (!batching_) return;
  batching_ = false;
  if (!db_) return;
  if (newFd_ >= 0) {
    Publish();
    return;
  }
  if (!inTransaction_) return;
  inTransaction_ = false;
  std::string message;
  if (!Exec("COMMIT;", message)) {
    // Rolled back with the connection: the file keeps its state from before.
    Close();
    GiveUp("write", message);
  }
}

bool SqlitePrefsStore::ReadyToWrite() {
  if (!db_) return false;
  if (newFd_ >= 0) return batching_ || Publish();
  if (batching_ && !inTransaction_) {
    std::string message;
    if (!Exec("BEGIN IMMEDIATE;", message)) {
      Close();
      GiveUp("write", message);
      return false;
    }
    inTransaction_ = true;
  }
  return true;
}

bool SqlitePrefsStore::Prepare() {
  return sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &delete_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs;", -1, &deleteAll_, nullptr) == SQLITE_OK;
}

bool SqlitePrefsStore::LoadAll() { return ReadRows(db_, cache_); }

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) { return cache_.Get(key); }

void SqlitePrefsStore::Set(const std::string& key, const PrefValue& value) {
  if (ReadyToWrite()) {
    // Bound without copies: the statement is stepped and its bindings cleared
    // before key and value can go away.
    BindText(upsert_, 1, key);
    if (value.kind == PrefValue::Kind::Int) {
      sqlite3_bind_int(upsert_, 2, kKindInt);
      sqlite3_bind_int64(upsert_, 3, value.intValue);
      sqlite3_bind_null(upsert_, 4);
    } else {
      sqlite3_bind_int(upsert_, 2, kKindString);
      sqlite3_bind_null(upsert_, 3);
      BindText(upsert_, 4, value.stringValue);
    }
    Run(upsert_);
  }
  cache_.Set(key, value);
}

void SqlitePrefsStore::Delete(const std::string& key) {
  if (ReadyToWrite()) {
    BindText(delete_, 1, key);
    Run(delete_);
  }
  cache_.Delete(key);
}

void SqlitePrefsStore::DeleteAll() {
  if (ReadyToWrite()) Run(deleteAll_);
  cache_.DeleteAll();
}

bool SqlitePrefsStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  // A failed statement rolls itself back, so the file keeps the last good
  // state. Writing on after a failure would leave it holding some later
  // writes and not others; memory-only from here keeps it consistent.
  std::string message = ErrorOf(db_);
  Close();
  GiveUp("write", message);
  return false;
}

void SqlitePrefsStore::GiveUpOpen(const std::string& message) {
  // A file that cannot be opened for writing may still be read: then its
  // values are shown and only new ones are lost, as for a write-protected file.
  cache_.DeleteAll();
  if (ReadSnapshot(path_, cache_)) {
    GiveUp("write", message);
  } else {
    GiveUp("open", message);
  }
}

void SqlitePrefsStore::GiveUp(const std::string& what, const std::string& message) {
  Log::Write("prefs: cannot " + what + " " + path_ + ": " + message + "; progress is kept in memory only");
}

void SqlitePrefsStore::Close() {
  for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  inTransaction_ = false;
  // A new store that was never put in place is not left behind.
  if (newFd_ >= 0) {
    for (const char* end : {"", "-wal", "-shm"}) ::unlink((newPath_ + end).c_str());
    ::close(newFd_);
    newFd_ = -1;
    newPath_.clear();
  }
}

bool OpenPersistentPrefs(const std::string& dir) {
  if (dir.empty()) {
    Prefs::Install(nullptr);
    return false;
  }
  auto store = std::make_unique<SqlitePrefsStore>(dir + "/prefs.sqlite3");
  bool persistent = store->IsPersistent();
  Prefs::Install(std::move(store));
  return persistent;
}

}  // namespace engine
