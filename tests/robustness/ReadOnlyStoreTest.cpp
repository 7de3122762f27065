// A learner's database in a folder this process cannot write (a read-only
// home or disk, a restored backup): SQLite cannot make the write-ahead log
// there and cannot open the WAL database even for reading. The progress in the
// file must still be shown, with one "cannot write" line; nothing new is kept
// and the file is left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/SqlitePrefsStore.hpp"
#include "support/ChildProcess.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;

constexpr uid_t kNobody = 65534;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using testing_support::RunInChild;

TEST(ReadOnlyStoreTest, ProgressInAFolderThatCannotBeWrittenIsShown) {
  std::string pattern = (fs::temp_directory_path() / "kidwords-rofolder-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/prefs.sqlite3";
  {
    engine::SqlitePrefsStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    store.Set("words", PrefValue{PrefValue::Kind::String, 0, "{\"Items\":[]}"});
    store.Set("runCounter", PrefValue{PrefValue::Kind::Int, 12, {}});
  }
  ASSERT_FALSE(fs::exists(path + "-wal")) << "a clean close folds the log into the file";
  const std::string before = ReadFile(path);
  // Root ignores permissions: the folder and file go to "nobody", who then
  // opens them in a child; anyone else just loses write access to the folder.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);

  const std::string problem = RunInChild([&]() -> std::string {
    if (root && ::setuid(kNobody) != 0) return "setuid failed";
    engine::Log::Clear();
    engine::SqlitePrefsStore store(path);
    auto runs = store.Get("runCounter");
    if (!runs || runs->intValue != 12) return "stored progress not shown";
    auto words = store.Get("words");
    if (!words || words->stringValue != "{\"Items\":[]}") return "stored record not shown";
    if (store.IsPersistent()) return "claims to be persistent";
    store.Set("runCounter", PrefValue{PrefValue::Kind::Int, 13, {}});
    runs = store.Get("runCounter");
    if (!runs || runs->intValue != 13) return "a new value is not kept in memory";
    const auto& lines = engine::Log::AllLines();
    if (lines.size() != 1) return std::to_string(lines.size()) + " log lines";
    if (lines[0].rfind("prefs: cannot write " + path + ": ", 0) != 0) return "log line: " + lines[0];
    return "";
  });
  EXPECT_EQ(problem, "");
  EXPECT_TRUE(ReadFile(path) == before) << "the file was changed";
  ::chmod(dir.c_str(), 0700);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
