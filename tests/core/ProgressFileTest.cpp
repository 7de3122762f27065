// The progress file: what an export holds comes back unchanged in a fresh
// data folder, and a file that cannot be used changes nothing and says why
// in one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempDir.hpp"
#include "core/GlobalsManager.hpp"
#include "core/ProgressFile.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"

namespace {

using core::ProgressFile;
using engine::Prefs;
using testing_support::TempDir;

// Tests the export and import of a child's progress through core::ProgressFile. Write turns the
// current entries into text and WriteFile puts it on disk; ReadFile and Read bring it back as
// checked content, and only Apply changes the stored entries. The tests compare snapshots of the
// six keys below, taken before and after. Prefs works on whichever profile was opened last, so
// opening a second folder stands for moving to a fresh device.
const char* const kKeys[] = {"words", "appVersion", "rateRemind", "runCounter", "wordSoundStatus", "systemSoundStatus"};

// The stored values at one moment, one slot per key in kKeys order. An absent key is an empty
// optional, so it differs from a stored 0 or an empty text.
struct Snapshot {
  std::vector<std::optional<engine::PrefValue>> values;
  bool operator==(const Snapshot& o) const {
    if (values.size() != o.values.size()) return false;
    for (size_t i = 0; i < values.size(); ++i) {
      const auto &a = values[i], &b = o.values[i];
      if (a.has_value() != b.has_value()) return false;
      // The kind is compared as well, so an integer that comes back as text counts as a change
      // even if it reads the same.
      if (a && (a->kind != b->kind || a->intValue != b->intValue || a->stringValue != b->stringValue)) return false;
    }
    return true;
  }
};

Snapshot Take() {
  Snapshot s;
  for (const char* key : kKeys) s.values.push_back(Prefs::Store().Get(key));
  return s;
}

class ProgressFileTest : public ::testing::Test {
 protected:
  // The vocabulary has to be built first, because Play picks its words from wordList by index.
  void SetUp() override {
    GlobalsManager::ResetState();
    GlobalsManager::InitVocabulary();
  }
  void TearDown() override {
    // The profile is closed before the temporary state of the next test begins, so later tests do
    // not write into this test's folder.
    engine::Profiles::Close();
    GlobalsManager::ResetState();
  }
  /// A child who played: some words answered, a counter, a switch off.
  void Play() {
    // One right answer (+10) and one wrong answer (-5) give the "2 words answered, 5 points" that
    // the summary test expects.
    GlobalsManager::AddPoints(GlobalsManager::wordList[0]->wordID, GlobalsManager::wordList[0]->wordCategoryID, true);
    GlobalsManager::AddPoints(GlobalsManager::wordList[3]->wordID, GlobalsManager::wordList[3]->wordCategoryID, false);
    GlobalsManager::SaveWordValuesJSON();
    Prefs::SetString("appVersion", "2.3");
    // The smallest 32-bit integer, to test the edge of the range. It is written as a subtraction
    // because 2147483648 does not fit an int before the minus sign is applied.
    Prefs::SetInt("runCounter", -2147483647 - 1);
    Prefs::SetInt("wordSoundStatus", 0);
  }
};

TEST_F(ProgressFileTest, ExportThenImportInAFreshDataFolderRestoresEveryValueExactly) {
  TempDir first, second;
  engine::Profiles::Open(engine::OpenProfileStorage(first.Path()));
  Play();
  const Snapshot played = Take();
  const std::string file = first / "progress.json";
  std::string error;
  ASSERT_TRUE(ProgressFile::WriteFile(file, ProgressFile::Write("Anna"), error)) << error;

  // From here on Prefs reads and writes the second folder, which holds none of the played values.
  engine::Profiles::Open(engine::OpenProfileStorage(second.Path()));
  Prefs::SetInt("rateRemind", 0);  // an entry the file does not hold goes
  auto text = ProgressFile::ReadFile(file, error);
  ASSERT_TRUE(text) << error;
  auto content = ProgressFile::Read(*text, error);
  ASSERT_TRUE(content) << error;
  EXPECT_EQ(content->child, "Anna");
  EXPECT_EQ(ProgressFile::Summary(*content), "2 words answered, 5 points");
  ProgressFile::Apply(*content);
  // The snapshot has an empty slot for rateRemind, so this also proves that Apply removes entries
  // the file lacks instead of merging.
  EXPECT_TRUE(Take() == played);

  // And from the disk, after the store was closed.
  engine::Profiles::Open(engine::OpenProfileStorage(second.Path()));
  EXPECT_TRUE(Take() == played);
  EXPECT_FALSE(Prefs::HasKey("rateRemind"));
}

TEST_F(ProgressFileTest, AFileThatCannotBeUsedChangesNothingAndSaysWhyInOneLine) {
  engine::Profiles::Open(nullptr);
  Play();
  const std::string good = ProgressFile::Write("Anna");
  // Edits the first match only. If the text is not found, std::string::replace throws for the npos
  // position, so a change in the layout that Write produces cannot quietly turn a case into the
  // unedited file.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* label;
    std::string text;
    const char* error;
  };
  // Each edited case changes one thing in a good file, so the message can be tied to that one
  // check. 2147483648 is one above the 32-bit maximum. The "huge" case only adds spaces, which
  // JSON allows at the end, so nothing but the size can refuse it.
  const std::vector<Case> cases = {
      {"not JSON", "PK\x03\x04 a zip file", "The file is not a progress file: it is not JSON text."},
      {"empty", "", "The file is not a progress file: it is not JSON text."},
      {"truncated", good.substr(0, good.size() / 2), "The file is cut short: it ends in the middle."},
      {"other JSON", "[1,2,3]", "The file is not a progress file of this app."},
      {"wrong version", replace("\"version\": 1", "\"version\": 2"), "The file is version 2; this app reads version 1."},
      {"version as text", replace("\"version\": 1", "\"version\": \"1\""), "The file has no version number."},
      {"another app", replace("\"app\": 55", "\"app\": 3"), "The file belongs to another app (Fruits in French)."},
      {"another package", replace("org.kidwords.bathroom.en", "org.example.other"),
       "The file belongs to another app (Bathroom in English)."},
      {"int as text", replace("\"runCounter\": {\n   \"int\": -2147483648", "\"runCounter\": {\n   \"int\": \"3\""),
       "\"runCounter\" must be a whole number."},
      {"int too big", replace("\"int\": -2147483648", "\"int\": 2147483648"), "\"runCounter\" must be a whole number."},
      {"text as number", replace("\"text\": \"2.3\"", "\"text\": 2.3"), "\"appVersion\" must be a text."},
      {"int given as text kind", replace("\"int\": 0", "\"text\": \"0\""), "\"wordSoundStatus\" must be a whole number."},
      {"unknown entry", replace("\"entries\": {", "\"entries\": {\"password\": {\"text\": \"x\"},"),
       "The file holds an entry this app does not know: \"password\"."},
      {"unreadable words", replace("\"text\": \"{", "\"text\": \"x{"), "The word progress in the file cannot be read."},
      {"number beyond a double", replace("\"version\": 1", "\"version\": 1e999"),
       "The file holds a number too large to read."},
      {"huge", good + std::string(ProgressFile::kMaxBytes, ' '), "The file is too big to be a progress file (over 1 MB)."},
  };
  const Snapshot before = Take();
  for (const Case& c : cases) {
    std::string error;
    auto content = ProgressFile::Read(c.text, error);
    EXPECT_FALSE(content) << c.label;
    EXPECT_EQ(error, c.error) << c.label;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.label;
    // Checked after each case, so a partly applied file is pinned to the text that caused it.
    EXPECT_TRUE(Take() == before) << c.label;
  }
  std::string error;
  // The unedited text must still be accepted; otherwise the cases above could be refused for a
  // reason they share.
  EXPECT_TRUE(ProgressFile::Read(good, error)) << error;
}

TEST_F(ProgressFileTest, FilesOnDiskAreReadWithinBoundsAndWrittenWhole) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(ProgressFile::ReadFile(dir / "missing.json", error));
  EXPECT_EQ(error, "Cannot read " + (dir / "missing.json") + ": No such file or directory.");
  EXPECT_FALSE(ProgressFile::ReadFile(dir.Path(), error));
  EXPECT_EQ(error, "Cannot read " + dir.Path() + ": not a file.");
  // One byte over the limit. WriteFile does not apply the limit itself, which lets the test create
  // such a file.
  ASSERT_TRUE(ProgressFile::WriteFile(dir / "big.json", std::string(ProgressFile::kMaxBytes + 1, ' '), error));
  EXPECT_FALSE(ProgressFile::ReadFile(dir / "big.json", error));
  EXPECT_EQ(error, "The file is too big to be a progress file (over 1 MB).");
  EXPECT_FALSE(ProgressFile::WriteFile(dir / "no/such/folder.json", "{}", error));
  // Only the start is compared, since the rest names the path and the reason. rfind with position
  // 0 looks at the beginning of the text alone.
  EXPECT_EQ(error.rfind("Cannot write ", 0), 0u) << error;
}

}  // namespace
