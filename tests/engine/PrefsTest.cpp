// The prefs store: kinds under one key, deletes, persistence across opens and
// processes, durability under SIGKILL, and carrying on in memory when the
// database cannot be opened or written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/DataDirectory.hpp"
#include "engine/Log.hpp"
#include "engine/MemoryPrefsStore.hpp"
#include "../support/TempDir.hpp"
#include "engine/Prefs.hpp"
#include "engine/SqlitePrefsStore.hpp"
#include "support/ChildProcess.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

using testing_support::TempDir;

mode_t ModeOf(const std::string& path) {
  // A path that cannot be examined gives 0, which matches none of the modes the tests expect, so a
  // missing file fails the comparison. The mask drops the file-type bits and keeps the permission
  // bits with setuid, setgid and sticky.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::vector<std::string> PrefsLogLines() {
  std::vector<std::string> lines;
  for (const auto& line : engine::Log::AllLines()) {
    // Searching backwards from position 0 can match just at the start of the line, so this is a
    // prefix test. Lines from other parts of the engine that merely mention prefs are left out.
    if (line.rfind("prefs:", 0) == 0) lines.push_back(line);
  }
  return lines;
}

using testing_support::RunInChild;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may not outlive a
  // setenv. A null value removes the variable for the test.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not set to an empty text, since the
    // code under test may tell the two apart.
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // A copy would restore the old value a second time, at a moment the test does not expect.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  // Empty when the variable did not exist; an existing variable with an empty value is held as an
  // empty string.
  std::optional<std::string> old_;
};

// ---------------------------------------------------------------------------
// One table of behaviours, run on the memory store, the SQLite store, and the
// SQLite store closed and opened again before every check (what the next
// process would see).

enum class Backing { Memory, Sqlite, SqliteReopened };

class PrefsStoreTest : public ::testing::TestWithParam<Backing> {
 protected:
  // A new store is installed before each case, so values from an earlier test cannot answer its
  // reads.
  void SetUp() override { Open(); }

  void Open() {
    if (GetParam() == Backing::Memory) {
      Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    } else {
      // Both SQLite backings open the same way; they differ in what Reopen does. A fatal failure
      // here leaves just this helper, but gtest skips the test body when it happens during SetUp.
      ASSERT_TRUE(engine::OpenPersistentPrefs(dir_.Path()));
    }
  }

  // Between the writes and the reads of a case.
  void Reopen() {
    // For the other two backings this does nothing, so one test body checks live reads on them and
    // reads after a restart on the third.
    if (GetParam() != Backing::SqliteReopened) return;
    Prefs::Install(nullptr);  // closes the database first
    Open();
  }

  TempDir dir_;
};

TEST_P(PrefsStoreTest, MissingKeyReadsAsTheDefault) {
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("runCounter"));
  EXPECT_EQ(Prefs::GetInt("runCounter", 7), 7);
  // Without a default argument a missing int reads as 0, and a missing text below reads as an
  // empty string.
  EXPECT_EQ(Prefs::GetInt("runCounter"), 0);
  EXPECT_EQ(Prefs::GetString("appVersion", "newInstall"), "newInstall");
  EXPECT_EQ(Prefs::GetString("appVersion"), "");
}

TEST_P(PrefsStoreTest, ReadingTheOtherKindGivesTheDefault) {
  Prefs::SetInt("rateRemind", 0);
  Prefs::SetString("appVersion", "2.3");
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("rateRemind"));
  // The stored 0 is read with a default of 1, so the result shows that the value was found and the
  // default was not used.
  EXPECT_EQ(Prefs::GetInt("rateRemind", 1), 0);
  // The key exists but holds an int. Reading it as text gives the default; the number is not
  // converted to "0".
  EXPECT_EQ(Prefs::GetString("rateRemind", "none"), "none");
  EXPECT_EQ(Prefs::GetString("appVersion", "newInstall"), "2.3");
  EXPECT_EQ(Prefs::GetInt("appVersion", -1), -1);
}

TEST_P(PrefsStoreTest, OverwritingChangesTheKind) {
  struct Case {
    const char* name;
    std::function<void()> write;
    // -9 and "dflt" are the defaults passed to the reads below, so they stand for "no value of
    // this kind". Each case expects one real value and one default.
    int expectedInt;
    std::string expectedString;
  };
  const std::vector<Case> cases = {
      {"int then int", [] { Prefs::SetInt("k", 1); Prefs::SetInt("k", 2); }, 2, "dflt"},
      {"int then text", [] { Prefs::SetInt("k", 1); Prefs::SetString("k", "x"); }, -9, "x"},
      {"text then int", [] { Prefs::SetString("k", "x"); Prefs::SetInt("k", 5); }, 5, "dflt"},
      {"text then empty text", [] { Prefs::SetString("k", "x"); Prefs::SetString("k", ""); }, -9, ""},
      {"int zero over text", [] { Prefs::SetString("k", "0"); Prefs::SetInt("k", 0); }, 0, "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the key "k", so what the previous one left must go before the next writes.
    Prefs::DeleteAll();
    c.write();
    Reopen();
    EXPECT_TRUE(Prefs::HasKey("k"));
    // In the last case the text "0" is replaced by the int 0. Reading 0 here and the default as
    // text shows that the kind was replaced along with the value.
    EXPECT_EQ(Prefs::GetInt("k", -9), c.expectedInt);
    EXPECT_EQ(Prefs::GetString("k", "dflt"), c.expectedString);
  }
}

TEST_P(PrefsStoreTest, IntRangeIsKeptExactly) {
  // Includes both ends of int, where storing through a narrower or unsigned type would change the
  // value.
  const std::vector<int> values = {0, -1, 1, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (size_t i = 0; i < values.size(); ++i) Prefs::SetInt("v" + std::to_string(i), values[i]);
  Reopen();
  // The default 42 is not among the values, so a lost entry cannot pass for a stored one.
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(Prefs::GetInt("v" + std::to_string(i), 42), values[i]);
}

TEST_P(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
  Prefs::SetInt("wordSoundStatus", 0);
  Prefs::SetInt("systemSoundStatus", 0);
  Prefs::DeleteKey("wordSoundStatus");
  // Deleting a key that does not exist must be harmless and leave the other entries alone.
  Prefs::DeleteKey("neverWritten");
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("wordSoundStatus"));
  EXPECT_EQ(Prefs::GetInt("wordSoundStatus", 1), 1);
  EXPECT_EQ(Prefs::GetInt("systemSoundStatus", 1), 0);
}

TEST_P(PrefsStoreTest, DeleteAllEmptiesTheStoreAndItCanBeWrittenAgain) {
  Prefs::SetString("words", "{\"list\":[]}");
  Prefs::SetString("appVersion", "2.3");
  Prefs::SetInt("rateRemind", 0);
  Prefs::SetInt("runCounter", 9);
  // Removes entries of both kinds at once. The write further down checks that the emptied store
  // still takes values and that they survive a reopen.
  Prefs::DeleteAll();
  Reopen();
  for (const char* key : {"words", "appVersion", "rateRemind", "runCounter"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  Prefs::SetString("appVersion", "2.3");
  Reopen();
  EXPECT_EQ(Prefs::GetString("appVersion", "newInstall"), "2.3");
}

TEST_P(PrefsStoreTest, KeysAndTextsAreKeptByteForByte) {
  // An empty key is a valid key. The quotes and the semicolon would break a statement put together
  // by pasting texts, so keys and values must reach SQLite as bound data. "Key" and "key" must
  // stay two entries.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "empty key"},
      {"Zahnbürste", "diş fırçası"},
      {"зубная щётка", "🪥 toothbrush"},
      {"quote'\"; DROP TABLE prefs; --", "it's \"quoted\""},
      {"multi\nline", "a\r\nb\tc"},
      {"Key", "upper"},
      {"key", "lower: keys are case-sensitive"},
  };
  for (const auto& [key, value] : entries) Prefs::SetString(key, value);
  Reopen();
  for (const auto& [key, value] : entries) EXPECT_EQ(Prefs::GetString(key, "missing"), value) << key;
}

TEST_P(PrefsStoreTest, ALargeTextRoundTrips) {
  // About the size of a long progress record: 1 MB of mixed-script UTF-8.
  std::string big;
  // The loop below adds whole copies until the text reaches 1048576 bytes, so it ends at that size
  // or slightly above and does not cut a multi-byte character in half.
  const std::string pattern = "{\"word\":\"Zahnbürste\",\"ru\":\"щётка\",\"emoji\":\"🪥\",\"points\":12},";
  while (big.size() < (1u << 20)) big += pattern;
  Prefs::SetString("words", big);
  Reopen();
  std::string back = Prefs::GetString("words");
  EXPECT_EQ(back.size(), big.size());
  // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of a megabyte each;
  // the size check before it gives the useful detail.
  EXPECT_TRUE(back == big);
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsStoreTest,
                         ::testing::Values(Backing::Memory, Backing::Sqlite, Backing::SqliteReopened),
                         [](const auto& info) {
                           switch (info.param) {
                             case Backing::Memory: return std::string("Memory");
                             case Backing::Sqlite: return std::string("Sqlite");
                             case Backing::SqliteReopened: return std::string("SqliteReopened");
                           }
                           // The switch has no default, so this return covers a value outside the
                           // enumerators.
                           return std::string("Unknown");
                         });

// ---------------------------------------------------------------------------

TEST(PrefsFacade, DefaultStoreIsInMemoryAndInstallNullResetsIt) {
  Prefs::SetInt("runCounter", 3);
  EXPECT_EQ(Prefs::GetInt("runCounter"), 3);
  // Installing null puts an empty memory store in place; values from the store before it are not
  // carried over.
  Prefs::Install(nullptr);
  EXPECT_FALSE(Prefs::HasKey("runCounter"));
}

TEST(SqlitePrefs, ValuesWrittenByOneProcessAreReadByTheNext) {
  TempDir dir;
  // An empty string stands for success. The child writes, overwrites nothing and deletes one key,
  // then leaves without closing the store, so the parent can see just what had reached the disk.
  std::string problem = RunInChild([&]() -> std::string {
    if (!engine::OpenPersistentPrefs(dir.Path())) return "child could not open the database";
    Prefs::SetInt("runCounter", 10);
    Prefs::SetString("appVersion", "2.3");
    Prefs::SetString("doomed", "x");
    Prefs::DeleteKey("doomed");
    // No clean shutdown: the values must be on disk already.
    ::_exit(0);
  });
  ASSERT_EQ(problem, "");
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
  EXPECT_EQ(Prefs::GetInt("runCounter"), 10);
  EXPECT_EQ(Prefs::GetString("appVersion"), "2.3");
  // The delete must be as durable as the two writes, not just hidden in the child's memory.
  EXPECT_FALSE(Prefs::HasKey("doomed"));
  EXPECT_TRUE(PrefsLogLines().empty());
}

// A child loops over writes and reports each one that returned; it is killed
// with SIGKILL at a random moment. The reopened database must open cleanly and
// hold every reported write. Several rounds on one file, so later rounds also
// open a database whose last writer was killed.
TEST(SqlitePrefs, SigkillDuringWritesLosesNoReturnedWrite) {
  TempDir dir;
  // The child opens this path directly while the checks go through OpenPersistentPrefs with the
  // folder, so the file name has to be the one that function uses.
  const std::string path = dir / "prefs.sqlite3";
  std::random_device device;
  // The seed is put into the failure trace, so the delays of a failed run can be produced again.
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> delayMs(5, 150);

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each round has keys of its own, such as "r2_k0", so values from earlier rounds cannot
    // satisfy a later round's checks.
    const std::string prefix = "r" + std::to_string(round) + "_";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Forked by hand because the parent needs the pid to kill the child while it is still writing.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      engine::SqlitePrefsStore store(path);
      // Leaving with a code of its own makes the parent's signal check fail with that status, so a
      // child that could not work is not taken for one that was killed.
      if (!store.IsPersistent()) ::_exit(2);
      std::string text(4096, 'a');
      for (int32_t i = 0;; ++i) {
        // The order matters to the checks after the kill: the numbered key first, then the text,
        // then the count, and the report last. A number in the pipe therefore means that all three
        // writes of that pass had returned.
        store.Set(prefix + "k" + std::to_string(i), engine::PrefValue{engine::PrefValue::Kind::Int, i, {}});
        // Changes one byte per pass so the text differs from the last one: for i = 27 the byte at
        // 27 becomes 'b', since 27 % 26 is 1. The number added at the end tells which pass wrote
        // it.
        text[static_cast<size_t>(i) % text.size()] = static_cast<char>('a' + i % 26);
        store.Set(prefix + "text", engine::PrefValue{engine::PrefValue::Kind::String, 0, text + std::to_string(i)});
        store.Set(prefix + "count", engine::PrefValue{engine::PrefValue::Kind::Int, i, {}});
        // Four bytes are well under the size a pipe writes in one piece, so the kill cannot leave
        // half a number for the parent to read.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(generator)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
    // -1 means that nothing was reported, which also makes the loop over the reported keys below
    // run zero times.
    int32_t last = -1;
    // Reports wait in the pipe after the child's death. The loop ends at end of file, which comes
    // because the parent closed its own write end above and the child's went with the process.
    for (int32_t i; ::read(fds[0], &i, sizeof i) == sizeof i;) {
      ASSERT_EQ(i, last + 1);
      last = i;
    }
    ::close(fds[0]);
    // A new store is moved into its place whole with its first write: killed
    // before that write returned, the child leaves no store, and promised
    // nothing. The next round is a first start again.
    if (last < 0 && !std::filesystem::exists(path)) continue;

    sqlite3* db = nullptr;
    // Opened with plain SQLite before the engine touches the file, so the check sees what the
    // killed writer left. Read-write access lets SQLite recover the write-ahead log first.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
    // A returned write is a promise, so each reported number must be found under its own key. The
    // default -1 cannot be mistaken for one of them.
    for (int32_t i = 0; i <= last; ++i) {
      ASSERT_EQ(Prefs::GetInt(prefix + "k" + std::to_string(i), -1), i) << "reported write " << i << " lost";
    }
    // The loop may have finished the next write without reporting it yet.
    int32_t count = Prefs::GetInt(prefix + "count", -1);
    // If the last report was 41, the count is 41 when the kill came before the next count write,
    // or 42 when it came between that write and its report. With no report, the missing count
    // reads as -1, which equals last.
    EXPECT_TRUE(count == last || count == last + 1) << "count " << count << ", last reported " << last;
    std::string text = Prefs::GetString(prefix + "text");
    // Without a report the text may not have been written at all, so there is nothing to check.
    if (last >= 0) {
      // The text is written before the count and so can be one pass ahead: with a count of 41 it
      // ends in 41 or 42.
      EXPECT_TRUE(text.ends_with(std::to_string(count)) || text.ends_with(std::to_string(count + 1)))
          << "text of " << text.size() << " bytes after count " << count;
    }
    // Closes this process's connection before the next round forks, since an SQLite connection
    // must not be carried into a child.
    Prefs::Install(nullptr);
  }
}

TEST(SqlitePrefs, FilesAreReadableByTheUserOnly) {
  TempDir dir;
  // Even with a permissive umask.
  mode_t oldMask = ::umask(0);
  {
    engine::SqlitePrefsStore store(dir / "prefs.sqlite3");
    ASSERT_TRUE(store.IsPersistent());
    // The write has to come before the mode checks, because a new store file is put in place with
    // its first write. The checks stay inside the scope because a clean close removes the
    // write-ahead log.
    store.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[]"});
    EXPECT_EQ(ModeOf(dir / "prefs.sqlite3"), 0600u);
    // The write-ahead log holds the same progress.
    ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
    EXPECT_EQ(ModeOf(dir / "prefs.sqlite3-wal"), 0600u);
  }
  ::umask(oldMask);
}

TEST(SqlitePrefs, StoresKindIntAndTextInOneRowPerKey) {
  TempDir dir;
  {
    engine::SqlitePrefsStore store(dir / "prefs.sqlite3");
    // A text is stored first so that the int written next has something to replace under the same
    // key.
    store.Set("n", engine::PrefValue{engine::PrefValue::Kind::String, 0, "text"});
    store.Set("n", engine::PrefValue{engine::PrefValue::Kind::Int, 4, {}});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  // The last column turns the presence of a text into 0 or 1, so the old text can be checked
  // without reading it.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value IS NULL FROM prefs;", -1, &select, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "n");
  // Ints are stored as kind 0; texts have kind 1.
  EXPECT_EQ(sqlite3_column_int(select, 1), 0);
  EXPECT_EQ(sqlite3_column_int(select, 2), 4);
  EXPECT_EQ(sqlite3_column_int(select, 3), 1) << "the old text must not linger";
  // A second row would mean that the overwrite added an entry instead of replacing the old one.
  EXPECT_EQ(sqlite3_step(select), SQLITE_DONE);
  sqlite3_finalize(select);
  sqlite3_close(db);
}

// ---------------------------------------------------------------------------
// The boot's writes in one batch, and a first start made in one sync.

// Every row of a store file, in key order, and its journal mode.
std::string Rows(const std::string& path) {
  sqlite3* db = nullptr;
  std::string rows;
  // A failure is returned as a text, so it shows up in the comparison that the caller makes.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
  // quote() writes a missing value as the word NULL and puts texts in quotes, so an empty column
  // still gives characters to append and stays distinct from an empty text.
  for (const char* sql : {"PRAGMA journal_mode;",
                          "SELECT key, kind, quote(int_value), quote(text_value) FROM prefs ORDER BY key;"}) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) return "cannot read";
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(select); ++c) {
        rows += reinterpret_cast<const char*>(sqlite3_column_text(select, c));
        // Columns are joined with a bar and rows end in a newline. The journal mode gives the
        // first line, "wal", and a stored text gives a line such as words|1|NULL|'[1]'.
        rows += c + 1 < sqlite3_column_count(select) ? "|" : "\n";
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return rows;
}

// What a first start writes, and a little more: kinds, an overwrite, a delete.
void FirstStartWrites(engine::PrefsStore& store) {
  using engine::PrefValue;
  // The end result is two rows: appVersion with "2.3" and runCounter with 2. The overwritten 1 and
  // the deleted key must leave no trace, whether or not the writes are batched.
  store.Set("appVersion", PrefValue{PrefValue::Kind::String, 0, "2.3"});
  store.Set("runCounter", PrefValue{PrefValue::Kind::Int, 1, {}});
  store.Set("runCounter", PrefValue{PrefValue::Kind::Int, 2, {}});
  store.Set("doomed", PrefValue{PrefValue::Kind::Int, 7, {}});
  store.Delete("doomed");
}

TEST(SqlitePrefsBatch, AFirstStartInOneBatchMakesTheStoreThatWritesOneByOneMake) {
  TempDir batched, single;
  mode_t oldMask = ::umask(0);
  {
    engine::SqlitePrefsStore store(batched / "prefs.sqlite3");
    // The batch begins before the first write, so that write does not put the file in place by
    // itself.
    store.BeginBatch();
    FirstStartWrites(store);
    EXPECT_FALSE(fs::exists(batched / "prefs.sqlite3")) << "only put in place whole, at the end of the batch";
    store.EndBatch();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(ModeOf(batched / "prefs.sqlite3"), 0600u);
    // After the batch, every write is its own durable commit again.
    store.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[1]"});
    // Rows uses a connection of its own while the store is still open, so it can see just what has
    // been committed.
    EXPECT_NE(Rows(batched / "prefs.sqlite3").find("words|1|NULL|'[1]'"), std::string::npos);
  }
  {
    engine::SqlitePrefsStore store(single / "prefs.sqlite3");
    FirstStartWrites(store);
    store.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[1]"});
  }
  ::umask(oldMask);
  // The comparison covers the journal mode as well as the rows, so building the store in one step
  // must not leave it set up differently.
  EXPECT_EQ(Rows(batched / "prefs.sqlite3"), Rows(single / "prefs.sqlite3"));
  EXPECT_EQ(Rows(batched / "prefs.sqlite3").rfind("wal\n", 0), 0u);
  // The store is built under a name containing ".new" and then moved, so such a file remaining
  // would mean that the move or its cleanup did not finish.
  for (const auto& entry : fs::directory_iterator(batched.Path())) {
    EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << entry.path() << " left behind";
  }
  EXPECT_TRUE(PrefsLogLines().empty());
}

// The process dies (no destructor runs) at each point of a first start; the
// next start opens the store cleanly, and finds the values only once the
// batch was over.
TEST(SqlitePrefsBatch, AFirstStartCutOffAnywhereLeavesAStoreThatOpens) {
  enum Cut { AfterOpen, InTheBatch, AfterTheBatch };
  // Each cut has a folder of its own, so every one of them is a real first start.
  for (Cut cut : {AfterOpen, InTheBatch, AfterTheBatch}) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    std::string problem = RunInChild([&]() -> std::string {
      auto* store = new engine::SqlitePrefsStore(path);  // never destroyed: the process dies
      // At this point the store has been opened but nothing has been written to it.
      if (cut == AfterOpen) ::_exit(0);
      store->BeginBatch();
      FirstStartWrites(*store);
      if (cut == InTheBatch) ::_exit(0);
      store->EndBatch();
      ::_exit(0);
    });
    ASSERT_EQ(problem, "");
    {
      engine::SqlitePrefsStore store(path);
      ASSERT_TRUE(store.IsPersistent());
      // appVersion stands for the whole batch: it must be there after EndBatch returned and absent
      // if the process died earlier.
      EXPECT_EQ(store.Get("appVersion").has_value(), cut == AfterTheBatch);
      // The next first start (or a later one) goes on normally.
      store.BeginBatch();
      store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 9, {}});
      store.EndBatch();
    }
    // The store above has been closed by now, so the value is read back from disk and not from
    // that object's memory.
    engine::SqlitePrefsStore again(path);
    ASSERT_TRUE(again.IsPersistent());
    EXPECT_EQ(again.Get("runCounter")->intValue, 9);
    EXPECT_TRUE(PrefsLogLines().empty());
  }
}

TEST(SqlitePrefsBatch, OnAnExistingStoreABatchCommitsAtItsEndAndADeathLosesOnlyIt) {
  TempDir dir;
  const std::string path = dir / "prefs.sqlite3";
  { engine::SqlitePrefsStore(path).Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[5]"}); }
  // The child dies inside the batch with one new key and one overwritten key pending, so both
  // kinds of change have to be undone.
  std::string problem = RunInChild([&]() -> std::string {
    auto* store = new engine::SqlitePrefsStore(path);
    store->BeginBatch();
    store->Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 3, {}});
    store->Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[6]"});
    ::_exit(0);
  });
  ASSERT_EQ(problem, "");
  engine::SqlitePrefsStore store(path);
  EXPECT_FALSE(store.Get("runCounter").has_value());
  // The value from before the batch must come back; neither "[6]" nor a missing key would do.
  EXPECT_EQ(store.Get("words")->stringValue, "[5]");
  store.BeginBatch();
  store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 4, {}});
  store.EndBatch();
  // Read through a second connection while the first is still open, so the value is visible
  // because EndBatch committed it and not because a destructor did.
  EXPECT_EQ(engine::SqlitePrefsStore(path).Get("runCounter")->intValue, 4);
}

TEST(SqlitePrefsBatch, TwoMakersOfTheSameStoreKeepBothTheirValues) {
  TempDir dir;
  const std::string path = dir / "prefs.sqlite3";
  // The first is still in its boot's batch when the second starts: the
  // second makes the store in place and writes to it; the first then finds
  // it there and writes its values into it instead of replacing it.
  engine::SqlitePrefsStore first(path);
  first.BeginBatch();
  first.Set("appVersion", engine::PrefValue{engine::PrefValue::Kind::String, 0, "2.3"});
  {
    engine::SqlitePrefsStore second(path);
    ASSERT_TRUE(second.IsPersistent());
    second.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[2]"});
  }
  first.EndBatch();
  ASSERT_TRUE(first.IsPersistent());
  // The first store must see the other one's value, which shows that it now works on the shared
  // file and not on the one it was building.
  EXPECT_EQ(first.Get("words")->stringValue, "[2]");
  // A write after the batch checks that the first store goes on writing to the file that stayed in
  // place. The third connection below would miss the value if it went elsewhere.
  first.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 1, {}});
  engine::SqlitePrefsStore next(path);
  EXPECT_EQ(next.Get("appVersion")->stringValue, "2.3");
  EXPECT_EQ(next.Get("words")->stringValue, "[2]");
  EXPECT_EQ(next.Get("runCounter")->intValue, 1);
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// ---------------------------------------------------------------------------
// A database that cannot be opened: one log line, values kept in memory.

struct UnopenableCase {
  const char* name;
  // Called inside the test because the temporary folder does not exist when the cases are listed.
  // It also puts the obstacle in place before it returns the path.
  std::function<std::string(const TempDir&)> makePath;  // the database path to open
};

class UnopenablePrefsTest : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenablePrefsTest, LogsOnceAndKeepsValuesInMemory) {
  TempDir dir;
  const std::string path = GetParam().makePath(dir);
  Prefs::Install(std::make_unique<engine::SqlitePrefsStore>(path));
  // Six changes follow on a store that could not be opened. They must work in memory as usual,
  // deletes included, and must not add a log line each.
  Prefs::SetInt("runCounter", 4);
  Prefs::SetString("words", "[1,2]");
  Prefs::DeleteKey("runCounter");
  Prefs::SetInt("runCounter", 5);
  Prefs::DeleteAll();
  Prefs::SetString("appVersion", "2.3");

  EXPECT_EQ(Prefs::GetString("appVersion"), "2.3");
  EXPECT_FALSE(Prefs::HasKey("words"));
  auto lines = PrefsLogLines();
  ASSERT_EQ(lines.size(), 1u);
  // Just the text around the reason is compared, since the reason itself differs from case to
  // case.
  EXPECT_EQ(lines[0].rfind("prefs: cannot open " + path + ": ", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("; progress is kept in memory only")) << lines[0];
  // The cast holds because the store installed above is a SqlitePrefsStore; the facade hands it
  // back as its base type.
  EXPECT_FALSE(static_cast<engine::SqlitePrefsStore&>(Prefs::Store()).IsPersistent());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnopenablePrefsTest,
    ::testing::Values(
        UnopenableCase{"DataDirIsAFile",
                       [](const TempDir& dir) {
                         // The temporary stream is closed at the end of the statement, so the file
                         // is complete before the path that treats it as a folder is used.
                         std::ofstream(dir / "notADir") << "x";
                         return dir / "notADir/prefs.sqlite3";
                       }},
        UnopenableCase{"DatabaseIsADirectory",
                       [](const TempDir& dir) {
                         fs::create_directory(dir / "prefs.sqlite3");
                         return dir / "prefs.sqlite3";
                       }},
        UnopenableCase{"FileIsNotADatabase",
                       [](const TempDir& dir) {
                         // The bytes lack the header of an SQLite file. SQLite notices this when
                         // it first reads the file and not in the open call itself, so the store
                         // has to check further than that call.
                         std::ofstream(dir / "prefs.sqlite3") << std::string(4096, 'Z');
                         return dir / "prefs.sqlite3";
                       }},
        UnopenableCase{"MissingParentDirectory", [](const TempDir& dir) { return dir / "gone/prefs.sqlite3"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, ANotADatabaseFileIsLeftUntouched) {
  TempDir dir;
  const std::string junk(4096, 'Z');
  std::ofstream(dir / "prefs.sqlite3") << junk;
  {
    engine::SqlitePrefsStore store(dir / "prefs.sqlite3");
    // A write is tried so that the test covers more than opening: falling back to memory must not
    // replace the user's file with a new store.
    store.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, "[]"});
  }
  std::ifstream in(dir / "prefs.sqlite3");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(content == junk);
}

// Permission checks do not apply to root, so these run as "nobody" in a child.
void DropRootInChild() {
  // Giving up root cannot be undone in a process, so this must run in a child and not in the test
  // runner. Under an ordinary user it does nothing.
  if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(4);
}

TEST(SqlitePrefs, ReadOnlyDirectoryLogsOnceAndKeepsValuesInMemory) {
  TempDir dir;
  // Without write permission on the folder neither the database nor its temporary file can be
  // created.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const std::string path = dir / "prefs.sqlite3";
  // The checks return a text instead of using EXPECT, because a failure recorded in the child
  // would stay in the child's copy of gtest.
  std::string problem = RunInChild([&]() -> std::string {
    DropRootInChild();
    engine::SqlitePrefsStore store(path);
    store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 2, {}});
    store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 3, {}});
    auto value = store.Get("runCounter");
    if (!value || value->intValue != 3) return "value not kept in memory";
    if (store.IsPersistent()) return "claims to be persistent";
    auto lines = PrefsLogLines();
    // The line comes from opening; the two writes after it must stay silent.
    if (lines.size() != 1) return std::to_string(lines.size()) + " log lines";
    if (lines[0].rfind("prefs: cannot open " + path + ": ", 0) != 0) return "log line: " + lines[0];
    return "";
  });
  EXPECT_EQ(problem, "");
}

TEST(SqlitePrefs, WriteProtectedDatabaseShowsItsValuesAndLogsOnce) {
  TempDir dir;
  const std::string path = dir / "prefs.sqlite3";
  {
    engine::SqlitePrefsStore store(path);
    store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 8, {}});
  }  // a clean close folds the log back into the file
  // The folder stays writable, as a home folder is: only the file is protected.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // The child may run as a different user from the folder's owner, so the folder is opened to
  // everyone. That leaves the file's own mode as the one obstacle.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  std::string problem = RunInChild([&]() -> std::string {
    DropRootInChild();
    // The fork copied the parent's log, so it is emptied before the lines are counted.
    engine::Log::Clear();
    engine::SqlitePrefsStore store(path);
    // A protected file can still be read, so the stored 8 must come back and not a default from an
    // empty memory store.
    auto old = store.Get("runCounter");
    if (!old || old->intValue != 8) return "stored value not read";
    store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 9, {}});
    // A second write after the failed one: it must go to memory without a second log line.
    store.Set("rateRemind", engine::PrefValue{engine::PrefValue::Kind::Int, 0, {}});
    auto value = store.Get("runCounter");
    if (!value || value->intValue != 9) return "new value not kept in memory";
    auto lines = PrefsLogLines();
    if (lines.size() != 1) return std::to_string(lines.size()) + " log lines";
    // The message says "cannot write", not "cannot open", because the file was opened and read;
    // the first write is what failed.
    if (lines[0].rfind("prefs: cannot write " + path + ": ", 0) != 0) return "log line: " + lines[0];
    return "";
  });
  EXPECT_EQ(problem, "");
}

// Writes that stop fitting on the disk: simulated with a file size limit,
// which binds root too.
TEST(SqlitePrefs, AFailedWriteLogsOnceAndLaterWritesStayInMemory) {
  TempDir dir;
  const std::string path = dir / "prefs.sqlite3";
  std::string problem = RunInChild([&]() -> std::string {
    engine::SqlitePrefsStore store(path);
    // Written before the limit applies, so the file holds one good value that the parent can look
    // for afterwards.
    store.Set("appVersion", engine::PrefValue{engine::PrefValue::Kind::String, 0, "2.3"});
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is 262144 bytes while the text below has 1048576, so it cannot fit. SIGXFSZ is
    // ignored because by default it would end the process; ignored, it lets the write fail with an
    // error. The limit goes away with the child.
    rlimit limit{256 * 1024, 256 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
    store.Set("words", engine::PrefValue{engine::PrefValue::Kind::String, 0, std::string(1 << 20, 'w')});
    if (store.IsPersistent()) return "a write past the size limit did not fail";
    store.Set("runCounter", engine::PrefValue{engine::PrefValue::Kind::Int, 1, {}});
    // Once a write has failed, deletes go to memory too. The child no longer sees appVersion, but
    // the file keeps it, as the parent checks below.
    store.Delete("appVersion");
    auto words = store.Get("words");
    if (!words || words->stringValue.size() != (1u << 20)) return "failed write not kept in memory";
    if (store.Get("appVersion")) return "delete not applied in memory";
    auto lines = PrefsLogLines();
    if (lines.size() != 1) return std::to_string(lines.size()) + " log lines";
    if (lines[0].rfind("prefs: cannot write " + path + ": ", 0) != 0) return "log line: " + lines[0];
    return "";
  });
  ASSERT_EQ(problem, "");
  // The file keeps its last good state: the write before the failure.
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
  EXPECT_EQ(Prefs::GetString("appVersion"), "2.3");
  // Neither the text that failed nor the small value written after it may appear, since saving had
  // stopped by then.
  EXPECT_FALSE(Prefs::HasKey("words"));
  EXPECT_FALSE(Prefs::HasKey("runCounter"));
}

// ---------------------------------------------------------------------------

class DataDirectoryTest : public ::testing::Test {
 protected:
  TempDir root_;
};

TEST_F(DataDirectoryTest, UsesXdgDataHomeAndCreatesPrivateFolders) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  // With no umask the resulting modes are exactly what the code asked for; a usual umask could
  // hide folders created too openly.
  mode_t oldMask = ::umask(0);
  std::string dir = engine::DataDirectory("com.example.words", "");
  ::umask(oldMask);
  EXPECT_EQ(dir, root_ / "xdg/kidwords/com.example.words");
  EXPECT_TRUE(fs::is_directory(dir));
  // The folders on the way must be private as well, not just the last one.
  EXPECT_EQ(ModeOf(root_ / "xdg"), 0700u);
  EXPECT_EQ(ModeOf(root_ / "xdg/kidwords"), 0700u);
  EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST_F(DataDirectoryTest, FallsBackToHomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
  ScopedEnv home("HOME", root_.Path().c_str());
  // The cast gives the three elements one type; a bare nullptr beside string literals would leave
  // the list without a type to deduce.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/share"}) {
    SCOPED_TRACE(xdg ? xdg : "(unset)");
    ScopedEnv env("XDG_DATA_HOME", xdg);
    EXPECT_EQ(engine::DataDirectory("com.example.words", ""), root_ / ".local/share/kidwords/com.example.words");
  }
  // A relative value must be ignored and not created under the current working directory.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DataDirectoryTest, OverrideIsUsedAsGivenAndAnExistingFolderKeepsItsMode) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  // The trailing slash is dropped from the result, and missing parents are created.
  EXPECT_EQ(engine::DataDirectory("com.example.words", root_ / "mine/deeper/"), root_ / "mine/deeper");
  EXPECT_EQ(ModeOf(root_ / "mine/deeper"), 0700u);
  // With an override the usual location must not even be created.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));

  fs::create_directory(root_ / "shared");
  ::chmod((root_ / "shared").c_str(), 0755);
  EXPECT_EQ(engine::DataDirectory("com.example.words", root_ / "shared"), root_ / "shared");
  // The folder belongs to the user, so its 0755 stays; the private mode applies just to folders
  // that are created here.
  EXPECT_EQ(ModeOf(root_ / "shared"), 0755u);
}

TEST_F(DataDirectoryTest, FailuresGiveEmptyAndOneLogLine) {
  ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
  std::ofstream(root_ / "file") << "x";
  struct Case {
    const char* name;
    std::string packageId;
    std::string overrideDir;
  };
  const std::vector<Case> cases = {
      {"override is a file", "com.example.words", root_ / "file"},
      {"override under a file", "com.example.words", root_ / "file/sub"},
      {"package id climbs out", "..", ""},
      {"package id is a path", "../../etc", ""},
      {"package id empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one line, so the lines of the case before it must be gone.
    engine::Log::Clear();
    EXPECT_EQ(engine::DataDirectory(c.packageId, c.overrideDir), "");
    auto lines = PrefsLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("prefs: cannot create data directory ", 0), 0u) << lines[0];
  }
  // From xdg/kidwords the id "../../etc" would lead to "etc" directly under the root folder, so
  // that is where a folder would turn up if the id were used as a path.
  EXPECT_FALSE(fs::exists(root_ / "etc"));
  // Bad ids are refused before anything is created, so even the base folder is missing.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(DataDirectoryTest, OpenPersistentPrefsOnAnEmptyDirKeepsMemoryWithoutAnotherLine) {
  Prefs::SetInt("runCounter", 1);
  EXPECT_FALSE(engine::OpenPersistentPrefs(""));
  // An empty folder name still replaces the store, so the value set before is gone although the
  // call returned false.
  EXPECT_FALSE(Prefs::HasKey("runCounter"));
  Prefs::SetInt("runCounter", 2);
  EXPECT_EQ(Prefs::GetInt("runCounter"), 2);
  // An empty path is what DataDirectory returns after logging its failure, so a line here would
  // report the same problem twice.
  EXPECT_TRUE(PrefsLogLines().empty());
}

TEST_F(DataDirectoryTest, OpenPersistentPrefsPutsTheDatabaseInTheFolder) {
  std::string dir = engine::DataDirectory("com.example.words", root_ / "data");
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir));
  // The write comes first because a new store's file appears with its first write and not on
  // opening.
  Prefs::SetInt("runCounter", 1);
  EXPECT_TRUE(fs::exists(root_ / "data/prefs.sqlite3"));
}

}  // namespace
