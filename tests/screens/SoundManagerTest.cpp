// System sounds of the sound component, on a screen other than settings.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "screens/SoundManager.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::SceneHarness;

// A screen that carries the component as the quiz screens do.
std::string QuizLikeLayouts() {
  // Built on the first call and reused by later tests in the process. The process id in the folder
  // name keeps test programs running side by side from writing to the same file.
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("kidwords-soundmanager-layouts-" + std::to_string(getpid()));
    fs::create_directories(d);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a harness loads the layout.
    std::ofstream(d / "quizLike.json") << R"({"root":{"name":"Canvas","children":[
      {"name":"soundManager","audioSource":true,"behaviours":[{"type":"SoundManager","audioSource":"soundManager",
       "correctSound":"sounds/correct","wrongSound":"sounds/wrong","masteredWordSound":"sounds/mastered",
       "finishSound":"sounds/finish"}]},
      {"name":"panelInfo","children":[{"name":"txtMessage","kind":"text"}]}]}})";
    return d.string();
  }();
  return dir;
}

// Each test gets a freshly booted scene with the component and its audio source at hand. Both raw
// pointers belong to the scene's widget, so they hold only while h keeps that scene loaded.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalsManager::ResetState();
    h = std::make_unique<SceneHarness>("quizLike", QuizLikeLayouts());
    auto* w = engine::SceneManager::ActiveScene()->Root().FindChild("soundManager");
    sound = w->GetBehaviour<SoundManager>();
    source = w->audio.get();
    // Drops whatever the boot itself may have started, so that a test sees just its own sounds.
    engine::Audio::TakePlayed();
  }
  // Reading empties the engine's list, so each call returns the clips started since the last one.
  // Tests also call it for that effect alone, ignoring the result.
  std::vector<std::string> Started() {
    std::vector<std::string> clips;
    for (const auto& p : engine::Audio::TakePlayed()) clips.push_back(p.clip);
    return clips;
  }

  std::unique_ptr<SceneHarness> h;
  SoundManager* sound = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundManagerTest, EachCodePlaysItsClip) {
  // The bare numbers pin the codes themselves; a test written with kCorrect and its fellows would
  // still pass if the constants were renumbered.
  const std::pair<int, const char*> codes[] = {
      {1, "sounds/correct"}, {2, "sounds/wrong"}, {3, "sounds/mastered"}, {4, "sounds/finish"}};
  for (const auto& [code, clip] : codes) {
    sound->PlaySystemSound(code);
    EXPECT_EQ(Started(), std::vector<std::string>{clip}) << code;
    EXPECT_TRUE(source->IsPlaying());
  }
}

// Both sounds share one audio source, so the second call replaces the clip instead of mixing with
// it.
TEST_F(SoundManagerTest, AMasteredWordCutsTheCorrectSoundShort) {
  sound->PlaySystemSound(SoundManager::kCorrect);
  sound->PlaySystemSound(SoundManager::kMasteredWord);
  EXPECT_EQ(source->Clip()->path, "sounds/mastered");
  EXPECT_TRUE(source->IsPlaying());
}

// The switch is looked up in the store at each call, which is why a change made here without the
// settings screen counts at once. Stopping comes before that check: the running sound ends even
// though no new one may start.
TEST_F(SoundManagerTest, SwitchedOffItStillStopsTheRunningSound) {
  sound->PlaySystemSound(SoundManager::kWrong);
  ASSERT_TRUE(source->IsPlaying());
  engine::Prefs::SetInt("systemSoundStatus", 0);
  // Removes the start of the wrong-answer sound; otherwise the empty check below would see it.
  Started();
  sound->PlaySystemSound(SoundManager::kCorrect);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Started().empty());
  engine::Prefs::SetInt("systemSoundStatus", 1);  // takes effect at the next sound
  sound->PlaySystemSound(SoundManager::kFinish);
  EXPECT_EQ(Started(), std::vector<std::string>{"sounds/finish"});
}

// No clip is assigned for 9, but the source is still started, so it plays what the previous call
// left in it.
TEST_F(SoundManagerTest, AnUnknownCodeReplaysTheClipItHas) {
  sound->PlaySystemSound(SoundManager::kWrong);
  Started();
  sound->PlaySystemSound(9);
  EXPECT_EQ(Started(), std::vector<std::string>{"sounds/wrong"});
}

TEST_F(SoundManagerTest, OffTheSettingsScreenItFindsNothingAndBuildsNoAnimation) {
  // The scene has a "panelInfo", yet the component only looks on "settings".
  EXPECT_EQ(sound->panelInfo, nullptr);
  EXPECT_EQ(sound->txtMessage, nullptr);
  EXPECT_EQ(sound->btnWordSoundOn, nullptr);
  EXPECT_EQ(sound->seqMessage, nullptr);
  EXPECT_TRUE(h->Visible("panelInfo"));
}

// PlayAudioById obeys the switch: it loads the clip but starts nothing. ListenCurrentWord ignores
// the switch and is given no id, so its word comes from the globals set here: category 2 and word
// 7 give "words/2/sounds/7".
TEST(WordMediaTest, ListenSpeaksEvenWithThePronunciationSwitchOff) {
  GlobalsManager::ResetState();
  engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
  engine::Prefs::SetInt("wordSoundStatus", 0);
  GlobalsManager::selectedCategory = 2;
  GlobalsManager::currentWordNo = 7;
  engine::AudioSource player("player");
  engine::Audio::TakePlayed();
  GlobalsManager::PlayAudioById(7, player);
  EXPECT_TRUE(engine::Audio::TakePlayed().empty());
  EXPECT_EQ(player.Clip()->path, "words/2/sounds/7");
  GlobalsManager::ListenCurrentWord(player);
  auto played = engine::Audio::TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "words/2/sounds/7");
}

TEST(WordMediaTest, AMissingSoundLeavesThePlayerSilent) {
  GlobalsManager::ResetState();
  engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
  engine::AudioSource player("player");
  // A real word has to be playing first, so that the missing one is seen to clear the clip and
  // stop the player. Otherwise the learner would hear the previous word again.
  GlobalsManager::PlayWord(3, player);
  ASSERT_TRUE(player.IsPlaying());
  engine::Audio::TakePlayed();
  GlobalsManager::PlayWord(999, player);
  EXPECT_EQ(player.Clip(), nullptr);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(engine::Audio::TakePlayed().empty());
}

}  // namespace
