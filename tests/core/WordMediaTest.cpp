// Pronunciations of words by word key: the path, the stored switch read at
// every call, the listen button that ignores it, and a new word cutting off
// the one still playing.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreTestSupport.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"

namespace {

using coretest::CoreTest;
using GM = GlobalsManager;
using engine::Prefs;

class PronunciationTest : public CoreTest {
 protected:
  // Clips are looked up under the project's own asset folder, and clips started earlier are
  // drained so that Started() reports only this test's.
  void SetUp() override {
    CoreTest::SetUp();
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::Audio::TakePlayed();
  }
  /// Clips started since the last call.
  static std::vector<std::string> Started() {
    std::vector<std::string> clips;
    for (const auto& p : engine::Audio::TakePlayed()) clips.push_back(p.clip);
    return clips;
  }
  // A player without a clip gives an empty string, so callers can compare without checking for
  // null.
  static std::string ClipOf(const engine::AudioSource& player) { return player.Clip() ? player.Clip()->path : ""; }

  engine::AudioSource player{"wordPlayer"};
};

// The path is built from the selected category and the word: category 2 and word 7 give
// words/2/sounds/7. PlayAudioById and PlayWord speak only if the switch is absent or exactly 1.
// ListenCurrentWord takes its word from currentWordNo, hence sounds/5, and speaks even at 0.
TEST_F(PronunciationTest, EachOperationSpeaksItsWordSubjectToTheSwitch) {
  struct Case {
    const char* label;
    std::optional<int> wordSoundStatus;  // nullopt: not stored (on)
    // A plain function pointer is enough because the lambdas capture nothing; the differing
    // signatures are hidden behind the single player argument.
    void (*speak)(engine::AudioSource&);
    const char* clip;
    bool plays;
  } const cases[] = {
      {"by id, switch absent", std::nullopt, [](engine::AudioSource& p) { GM::PlayAudioById(7, p); },
       "words/2/sounds/7", true},
      {"by id, switch on", 1, [](engine::AudioSource& p) { GM::PlayAudioById(7, p); }, "words/2/sounds/7", true},
      {"by id, switch off", 0, [](engine::AudioSource& p) { GM::PlayAudioById(7, p); }, "words/2/sounds/7", false},
      {"by id, any other value", 2, [](engine::AudioSource& p) { GM::PlayAudioById(7, p); }, "words/2/sounds/7",
       false},
      {"word, switch off", 0, [](engine::AudioSource& p) { GM::PlayWord(12, p); }, "words/2/sounds/12", false},
      {"word, switch on", 1, [](engine::AudioSource& p) { GM::PlayWord(12, p); }, "words/2/sounds/12", true},
      {"listen, switch off", 0, [](engine::AudioSource& p) { GM::ListenCurrentWord(p); }, "words/2/sounds/5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Prefs::DeleteAll();
    if (c.wordSoundStatus) Prefs::SetInt("wordSoundStatus", *c.wordSoundStatus);
    GM::selectedCategory = 2;
    GM::currentWordNo = 5;
    // The player is shared by all cases. Left as it was, it could still hold the same clip from
    // the case before, and a call that did nothing would pass.
    player.Stop();
    player.SetClip(nullptr);
    Started();

    c.speak(player);

    EXPECT_EQ(ClipOf(player), c.clip) << "the player keeps the word's sound either way";
    EXPECT_EQ(player.IsPlaying(), c.plays);
    EXPECT_EQ(Started(), c.plays ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
  }
}

TEST_F(PronunciationTest, ANewWordCutsOffTheOneStillPlaying) {
  GM::selectedCategory = 1;
  GM::PlayWord(3, player);
  GM::PlayWord(4, player);
  // Both clips were started, yet the single player holds only the second: setting a new word
  // replaces the old one instead of queueing behind it.
  EXPECT_EQ(Started(), (std::vector<std::string>{"words/1/sounds/3", "words/1/sounds/4"}));
  EXPECT_EQ(ClipOf(player), "words/1/sounds/4");

  // Switched off in between: the next word stops the old one and stays silent.
  Prefs::SetInt("wordSoundStatus", 0);
  GM::PlayAudioById(5, player);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ClipOf(player), "words/1/sounds/5");
  EXPECT_TRUE(Started().empty());

  // And on again: the very next call speaks, nothing is cached.
  Prefs::SetInt("wordSoundStatus", 1);
  GM::PlayAudioById(6, player);
  EXPECT_EQ(Started(), std::vector<std::string>{"words/1/sounds/6"});
}

// Each app reads its words' media from its own folder; app 55 from words/.
class AppWordMediaTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / "kidwords-app-word-media";
    // A run that was broken off may have left its tree behind, and a stray file there could turn
    // an expected miss into a hit.
    std::filesystem::remove_all(root_);
    for (const char* file : {"words/1/images/1.png", "words/2/images/9.png", "words/background.png",
                             "apps/3/words/2/images/9.png", "apps/3/words/3/sounds/12.ogg"}) {
      std::filesystem::create_directories((root_ / file).parent_path());
      // One byte will do, since the tests only resolve paths and never decode the media.
      std::ofstream(root_ / file) << "x";
    }
    engine::Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    // Mounts and root outlive the fixture, so both are put back before the tree they point to is
    // deleted.
    engine::Resources::ClearMounts();
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    std::filesystem::remove_all(root_);
    CoreTest::TearDown();
  }
  // Gives the found file relative to the temp root, so the table does not depend on where that
  // root lies. A path that resolves to nothing stays an empty string.
  std::string FileOf(const std::string& path) const {
    std::string file = engine::Resources::Resolve(path, {".png", ".ogg"});
    return file.empty() ? "" : std::filesystem::relative(file, root_).string();
  }
  std::filesystem::path root_;
};

TEST_F(AppWordMediaTest, AnAppSeesOnlyItsOwnWordsAndTheSharedBackground) {
  struct Case {
    int32_t app;
    const char* path;
    const char* file;
  } const cases[] = {
      {3, "words/2/images/9", "apps/3/words/2/images/9.png"},
      {3, "words/3/sounds/12", "apps/3/words/3/sounds/12.ogg"},
      {3, "words/1/images/1", ""},  // app 3 has no picture of its own: none, not app 55's
      {3, "words/background", "words/background.png"},
      {55, "words/2/images/9", "words/2/images/9.png"},
      {55, "words/1/images/1", "words/1/images/1.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.app) + " " + c.path);
    GM::selectedAppID = c.app;
    // Selecting an app does not change the lookup by itself in this test; the mount is made anew
    // after each selection. The rows for app 55 come after those for app 3, so they also show that
    // the earlier app's folder no longer wins.
    GM::MountWordMedia();
    EXPECT_EQ(FileOf(c.path), c.file);
  }
}

}  // namespace
