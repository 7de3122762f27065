// Unreadable progress records in the real SQLite store, across a restart: the
// app starts from the default words, the text is kept byte for byte under
// "words.unreadable" in the database (so a later process still has it), the
// other entries are untouched, and the next answer is saved as usual. The
// record reader itself is covered on the memory store in
// tests/core/ProgressRecordTest.cpp; this adds the store, the restart and
// the sizes a memory test does not reach (a 10 MB text).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreTestSupport.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/SqlitePrefsStore.hpp"

namespace {

namespace fs = std::filesystem;
using GM = GlobalsManager;
using engine::Prefs;

constexpr std::size_t kTenMegabytes = 10u << 20;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kidwords-robust-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string OneWord(const std::string& points) {
  return "{\"Items\":[{\"wordID\":1,\"wordName\":\"bathtub\",\"wordCategoryID\":1,\"answeredCount\":0,"
         "\"correctCount\":0,\"wrongCount\":0,\"points\":" +
         points + ",\"masteredShown\":0}]}";
}

// A real record of the bathroom app padded with n words, cut off at `size`.
std::string TruncatedHugeRecord(std::size_t size) {
  std::string text = "{\"Items\":[";
  for (int i = 0; text.size() < size + 200; ++i) {
    text += "{\"wordID\":" + std::to_string(i) +
            ",\"wordName\":\"bathtub\",\"wordCategoryID\":1,\"answeredCount\":3,\"correctCount\":2,"
            "\"wrongCount\":1,\"points\":15,\"masteredShown\":0},";
  }
  text.resize(size);
  return text;
}

struct StoredCase {
  const char* name;
  std::string text;
  const char* reasonPart;
};

std::vector<StoredCase> StoredCases() {
  return {
      {"NotJson", "bathtub,comb,mirror", "not JSON"},
      {"WrongTypes", "{\"Items\":[{\"wordID\":\"1\",\"wordName\":7}]}", "wordID"},
      {"BeyondThirtyTwoBits", OneWord("4294967296"), "points"},
      {"NegativeBeyondThirtyTwoBits", OneWord("-9223372036854775809"), "points"},
      {"NulBytes", std::string("{\"Items\":[]}\0\0garbage", 21), "NUL"},
      {"DeepNesting", "{\"Items\":" + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper"},
      {"TenMegabytesOfNoise", std::string(kTenMegabytes, 'x'), "not JSON"},
      {"TenMegabytesCutShort", TruncatedHugeRecord(kTenMegabytes), "not JSON"},
      {"TenMegabytesDeep", std::string(kTenMegabytes, '['), "nested deeper"},
  };
}

class StoredRecordTest : public ::testing::TestWithParam<StoredCase> {
 protected:
  void SetUp() override {
    GM::ResetState();
    GM::selectedAppID = 55;
    defaults_ = coretest::Values(GM::DefaultWordList());
  }
  void TearDown() override {
    Prefs::Install(nullptr);
    GM::ResetState();
  }
  // What a new process does: open the file, read every entry.
  void Restart() {
    Prefs::Install(nullptr);
    ASSERT_TRUE(engine::OpenPersistentPrefs(dir_.Path()));
  }

  TempDir dir_;
  std::vector<Word> defaults_;
};

TEST_P(StoredRecordTest, StartsFromTheDefaultWordsAndKeepsTheTextAcrossRestarts) {
  const StoredCase& c = GetParam();
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir_.Path()));
  Prefs::SetString("words", c.text);
  Prefs::SetInt("runCounter", 9);
  Prefs::SetInt("wordSoundStatus", 0);
  Prefs::SetString("appVersion", "2.3");

  Restart();
  engine::Log::Clear();
  GM::InitVocabulary();
  EXPECT_EQ(coretest::Values(GM::wordList), defaults_);
  const auto lines = engine::Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("words: stored progress is unreadable (", 0), 0u) << lines[0].substr(0, 200);
  EXPECT_NE(lines[0].find(c.reasonPart), std::string::npos) << lines[0].substr(0, 200);
  EXPECT_LT(lines[0].size(), 400u) << "the stored text must not be copied into the log";

  // The next answer is saved as usual, next to the kept text.
  GM::AddPoints(2, 1, true);
  GM::SaveWordValuesJSON();
  GM::LoadWordValuesJSON();

  Restart();
  EXPECT_TRUE(Prefs::GetString("words.unreadable") == c.text) << "kept text differs from the stored one";
  EXPECT_EQ(Prefs::GetInt("runCounter"), 9);
  EXPECT_EQ(Prefs::GetInt("wordSoundStatus", 1), 0);
  EXPECT_EQ(Prefs::GetString("appVersion"), "2.3");
  engine::Log::Clear();
  GM::wordList.clear();
  GM::InitVocabulary();
  EXPECT_TRUE(engine::Log::TakeLines().empty());
  ASSERT_EQ(GM::wordList.size(), defaults_.size());
  ASSERT_NE(GM::GetWordByIDinCategory(2, 1), nullptr);
  EXPECT_EQ(GM::GetWordByIDinCategory(2, 1)->points, 10);
  EXPECT_EQ(GM::GetWordByIDinCategory(2, 1)->answeredCount, 1);
  EXPECT_FALSE(Prefs::HasKey("words.unreadable.2")) << "the same text kept twice";
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredRecordTest, ::testing::ValuesIn(StoredCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A large record that is well formed is simply read: size alone is no reason
// to throw a child's progress away.
TEST(StoredRecordSizeTest, ATenMegabyteWordNameRoundTripsThroughTheStore) {
  GM::ResetState();
  GM::selectedAppID = 55;
  TempDir dir;
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
  GM::InitVocabulary();
  GM::wordList[0]->wordName = std::string(kTenMegabytes, 'n');
  GM::AddPoints(GM::wordList[0]->wordID, GM::wordList[0]->wordCategoryID, false);
  GM::SaveWordValuesJSON();
  const std::vector<Word> saved = coretest::Values(GM::wordList);

  Prefs::Install(nullptr);
  ASSERT_TRUE(engine::OpenPersistentPrefs(dir.Path()));
  engine::Log::Clear();
  GM::wordList.clear();
  GM::InitVocabulary();
  EXPECT_TRUE(coretest::Values(GM::wordList) == saved);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
  EXPECT_FALSE(Prefs::HasKey("words.unreadable"));
  Prefs::Install(nullptr);
  GM::ResetState();
}

}  // namespace
