// The learn screen: browsing a category word by word, its bounds, the
// pronunciation switch, and categories with one word or none.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "screens/LearnManager.hpp"

namespace {

using testing_support::SceneHarness;

class LearnManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalsManager::ResetState();
    GlobalsManager::InitVocabulary();
  }
  // TearDown runs before the fixture's members are destroyed, so the harness and its scene are
  // still alive while the state is reset.
  void TearDown() override { GlobalsManager::ResetState(); }

  // The category has to be set before the harness is built, because the learn scene shows its
  // first word on entry, before a test steps any frame.
  void Boot(int32_t category) {
    GlobalsManager::selectedCategory = category;
    h.reset();  // a harness ends every scene when it goes: the old one first
    // Assignment alone would build the new harness before destroying the old one, whose destructor
    // would then shut the new scene down too.
    h = std::make_unique<SceneHarness>("learn");
  }
  // Looked up anew at each call, because a kept reference would dangle once the scene changes.
  // There is no null check, so call it only while the learn scene is active.
  LearnManager& Learn() {
    return *engine::SceneManager::ActiveScene()->Root().FindChild("learnManager")->GetBehaviour<LearnManager>();
  }
  /// The pronunciations started since the last call.
  std::vector<std::string> Spoken() {
    std::vector<std::string> clips;
    // Taking the list also empties it, so a bare Spoken() call is how the tests drop earlier
    // clips. Nothing is filtered: a sound effect would show up here as well.
    for (const auto& p : engine::Audio::TakePlayed()) clips.push_back(p.clip);
    return clips;
  }
  std::string Picture() { return h->Find("imgWord")->image->picturePath; }

  std::unique_ptr<SceneHarness> h;
};

TEST_F(LearnManagerTest, EntryShowsTheFirstWordWithPreviousHidden) {
  Boot(1);
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "1 / 15");
  EXPECT_EQ(h->Text("txtCategory"), "Category : Easy");
  EXPECT_EQ(h->Text("txtWord"), GlobalsManager::GetWordByIDinCategory(1, 1)->wordName);
  EXPECT_EQ(Picture(), "words/1/images/1");
  EXPECT_FALSE(h->Visible("btnPrev"));
  EXPECT_TRUE(h->Visible("btnNext"));
  EXPECT_EQ(GlobalsManager::wordCount, 15);
  EXPECT_EQ(GlobalsManager::currentWordNo, 1);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"words/1/sounds/1"});
}

TEST_F(LearnManagerTest, BrowsingStopsAtBothEnds) {
  Boot(2);
  Spoken();
  // Category 2 has 14 words and entry shows the first, so 13 presses reach the last. Had Next
  // vanished early, Click would fail and stop the test.
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(h->Click("btnNext"));
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "14 / 14");
  EXPECT_FALSE(h->Visible("btnNext"));
  EXPECT_EQ(Picture(), "words/2/images/14");
  // The word id comes first and the category second: word 14 of category 2.
  EXPECT_EQ(h->Text("txtWord"), GlobalsManager::GetWordByIDinCategory(14, 2)->wordName);
  // A press past the end (the button is hidden, the handler still guards).
  Spoken();
  // Called directly, since a hidden button cannot be clicked. The position stays at 14, yet the
  // word is spoken again.
  Learn().LoadNextLearnWord();
  EXPECT_EQ(GlobalsManager::currentWordNo, 14);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"words/2/sounds/14"});

  // Twelve presses lead from 14 back to 2, where Previous must still show. The thirteenth, below,
  // reaches 1 and hides it.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(h->Click("btnPrev"));
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "2 / 14");
  EXPECT_TRUE(h->Visible("btnPrev"));
  ASSERT_TRUE(h->Click("btnPrev"));
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "1 / 14");
  EXPECT_FALSE(h->Visible("btnPrev"));
  EXPECT_TRUE(h->Visible("btnNext"));
  Learn().LoadPrevLearnWord();
  EXPECT_EQ(GlobalsManager::currentWordNo, 1);
  EXPECT_EQ(Picture(), "words/2/images/1");
}

TEST_F(LearnManagerTest, EachPressSpeaksOnlyTheNewWord) {
  Boot(1);
  Spoken();
  ASSERT_TRUE(h->Click("btnNext"));
  ASSERT_TRUE(h->Click("btnNext"));
  EXPECT_EQ(Spoken(), (std::vector<std::string>{"words/1/sounds/2", "words/1/sounds/3"}));
  // One player: the second word cut the first off.
  auto* player = engine::SceneManager::ActiveScene()->Root().FindChild("learnManager")->audio.get();
  EXPECT_EQ(player->Clip()->path, "words/1/sounds/3");
}

TEST_F(LearnManagerTest, PronunciationSwitchIsReadAtEveryCall) {
  // Stored before Boot so that the entry word is silent too. Spoken() is not drained in between,
  // so the empty list below covers both word 1 and word 2.
  engine::Prefs::SetInt("wordSoundStatus", 0);
  Boot(1);
  ASSERT_TRUE(h->Click("btnNext"));
  EXPECT_TRUE(Spoken().empty());
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "2 / 15");  // browsing goes on, silently
  engine::Prefs::SetInt("wordSoundStatus", 1);
  ASSERT_TRUE(h->Click("btnNext"));
  EXPECT_EQ(Spoken(), std::vector<std::string>{"words/1/sounds/3"});
}

TEST_F(LearnManagerTest, ASingleWordCategoryKeepsNextVisible) {
  // Leaves word 1 as the only word of category 3 and the other categories untouched. It must come
  // after SetUp has filled the list and before Boot reads it.
  std::erase_if(GlobalsManager::wordList,
                [](const auto& w) { return w->wordCategoryID == 3 && w->wordID != 1; });
  Boot(3);
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "1 / 1");
  EXPECT_TRUE(h->Visible("btnNext"));
  Spoken();
  // With one word the press has nowhere to go: the counter stays at "1 / 1", the word is spoken
  // again and Previous appears.
  ASSERT_TRUE(h->Click("btnNext"));
  EXPECT_EQ(h->Text("txtCurrentWordNo"), "1 / 1");
  EXPECT_TRUE(h->Visible("btnPrev"));
  EXPECT_EQ(Spoken(), std::vector<std::string>{"words/3/sounds/1"});
}

TEST_F(LearnManagerTest, BackButtonLeadsToCategory) {
  Boot(1);
  ASSERT_TRUE(h->Click("btnBack"));
  EXPECT_EQ(h->SceneName(), "category");
}

// Apps of the family whose categories have no words yet.
class EmptyCategoryTest : public LearnManagerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EmptyCategoryTest, SaysSoAndOffersNothingToBrowse) {
  // SetUp has already loaded the words of the default app, so the id is changed first and the
  // vocabulary then built again for it.
  GlobalsManager::selectedAppID = GetParam();
  GlobalsManager::InitVocabulary();
  for (int32_t category : {1, 2, 3}) {
    // A precondition of the case: once one of these apps gets words, the test stops here and its
    // id has to leave the list below.
    ASSERT_TRUE(GlobalsManager::GetWordListByCategory(category).empty());
    Boot(category);
    EXPECT_EQ(h->Text("txtWord"), LearnManager::kEmptyMessage);
    EXPECT_EQ(h->Text("txtCurrentWordNo"), "0 / 0");
    EXPECT_FALSE(h->Visible("btnNext"));
    EXPECT_FALSE(h->Visible("btnPrev"));
    EXPECT_FALSE(h->Visible("btnListen")) << "nothing to say";
    EXPECT_EQ(Picture(), "");
    EXPECT_TRUE(Spoken().empty());
    // Both buttons are hidden, so the handlers are called directly. With no words, the number must
    // neither rise to 2 nor fall to 0.
    Learn().LoadNextLearnWord();
    Learn().LoadPrevLearnWord();
    EXPECT_EQ(GlobalsManager::currentWordNo, 1);
    h->Key(engine::Key::Escape);
    EXPECT_EQ(h->SceneName(), "category");
  }
}

// The lambda names the cases by app id, such as "App10". GoogleTest wants these names unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EmptyCategoryTest, ::testing::Values(10, 11, 12, 15, 16, 41),
                         [](const auto& info) { return "App" + std::to_string(info.param); });

TEST_F(LearnManagerTest, TheSpeakerSaysTheShownWordAgainWhateverTheSwitchSays) {
  for (int wordSound : {1, 0}) {
    SCOPED_TRACE(wordSound);
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("wordSoundStatus", wordSound);
    Boot(1);
    h->Click("btnNext");
    // Drops the clips of the entry word and of Next, which exist only with the switch on, so that
    // what follows comes from the speaker button alone.
    Spoken();
    h->Click("btnListen");
    EXPECT_EQ(Spoken(), std::vector<std::string>{"words/1/sounds/2"});
    h->Click("btnListen");
    EXPECT_EQ(Spoken(), std::vector<std::string>{"words/1/sounds/2"}) << "as often as the child asks";
  }
  // The last pass stores the switch as 0, so the settings are cleared to leave nothing of this
  // test behind.
  engine::Prefs::DeleteAll();
}

}  // namespace
