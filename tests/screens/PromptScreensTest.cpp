// The category, rate and quit screens.

#include <gtest/gtest.h>

#include <cstdint>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "screens/RateManager.hpp"

namespace {

using testing_support::SceneHarness;

// The tests open the category, rate and quit scenes and check what an answer leaves behind: stored
// preferences, opened links and the scene that follows. SetUp resets the globals, and each test
// then sets the mode or counter it needs before Boot builds the scene. Answers are given by button
// where a click is being tested, and by calling RateHandler directly where the answer text itself
// matters.
class PromptScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }
  void Boot(const char* scene) {
    // The old scene is destroyed before the next is built, so two harnesses never live side by
    // side here.
    h.reset();
    h = std::make_unique<SceneHarness>(scene);
  }
  std::unique_ptr<SceneHarness> h;
};

TEST_F(PromptScreensTest, CategoryTitleFollowsTheMode) {
  // Set before Boot, since the title is checked on the scene as it was built.
  GlobalsManager::gameType = GlobalsManager::enumGameType::Learn;
  Boot("category");
  EXPECT_EQ(h->Text("txtTitle"), "Learn");
  GlobalsManager::gameType = GlobalsManager::enumGameType::Play;
  Boot("category");
  EXPECT_EQ(h->Text("txtTitle"), "Play");
  // Labelled with the category names of the app, in id order.
  EXPECT_EQ(h->Find("btnCategory1")->text->text, "Easy");
  EXPECT_EQ(h->Find("btnCategory2")->text->text, "Medium");
  EXPECT_EQ(h->Find("btnCategory3")->text->text, "Hard");
}

TEST_F(PromptScreensTest, RateYesTurnsTheReminderOffAndOpensTheStorePage) {
  Boot("rate");
  EXPECT_EQ(h->Find("imgBackground")->image->picturePath, "words/background");
  ASSERT_TRUE(h->ClickPastGate("btnYes"));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt("rateRemind", -1), 0);
  // Takes the list of opened links, so the test can check that there was exactly one and where it
  // led.
  auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "market://details?id=org.kidwords.bathroom.en");
  EXPECT_EQ(h->SceneName(), "start");
}

TEST_F(PromptScreensTest, RateNoOpensNothing) {
  Boot("rate");
  ASSERT_TRUE(h->Click("btnNo"));
  EXPECT_EQ(engine::Prefs::GetInt("rateRemind", -1), 0);
  EXPECT_TRUE(engine::Platform::TakeOpened().empty());
}

TEST_F(PromptScreensTest, RateMaybeCountsOneMoreVisitAndLeavesTheReminderOn) {
  engine::Prefs::SetInt("runCounter", 10);
  Boot("rate");
  auto* rate = engine::SceneManager::ActiveScene()->Root().FindChild("rateManager")->GetBehaviour<RateManager>();
  rate->RateHandler("maybe");
  // One visit more than the stored 10. The reminder key stays absent, while yes and no both write
  // 0 to it.
  EXPECT_EQ(engine::Prefs::GetInt("runCounter", -1), 11);
  EXPECT_FALSE(engine::Prefs::HasKey("rateRemind"));
}

TEST_F(PromptScreensTest, RateMaybeAtTheCounterLimitWrapsInsteadOfOverflowing) {
  engine::Prefs::SetInt("runCounter", INT32_MAX);
  Boot("rate");
  auto* rate = engine::SceneManager::ActiveScene()->Root().FindChild("rateManager")->GetBehaviour<RateManager>();
  rate->RateHandler("maybe");  // the sanitizer build fails on a signed overflow here
  // 2147483647 plus one is expected to come out as -2147483648.
  EXPECT_EQ(engine::Prefs::GetInt("runCounter", -1), INT32_MIN);
}

TEST_F(PromptScreensTest, AnUnknownRateAnswerDoesNothing) {
  Boot("rate");
  auto* rate = engine::SceneManager::ActiveScene()->Root().FindChild("rateManager")->GetBehaviour<RateManager>();
  rate->RateHandler("later");
  rate->RateHandler("");
  // A frame gives a scene change time to happen, so the check that the scene is still the same
  // means something.
  h->Frames(1);
  EXPECT_EQ(h->SceneName(), "rate");
  EXPECT_FALSE(engine::Prefs::HasKey("rateRemind"));
  EXPECT_FALSE(engine::Prefs::HasKey("runCounter"));
}

TEST_F(PromptScreensTest, QuitOtherAppsOpensTheDeveloperPageAndStays) {
  Boot("quit");
  EXPECT_EQ(h->Find("imgBackground")->image->picturePath, "words/background");
  ASSERT_TRUE(h->ClickPastGate("btnOtherApps"));
  auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].url, "https://play.google.com/store/apps/developer?id=KidWords+Studio");
  // Unlike the yes on the rate screen, which goes on to start, opening this page leaves the player
  // on the quit screen.
  EXPECT_EQ(h->SceneName(), "quit");
  EXPECT_TRUE(h->Visible("panelOther"));
}

TEST_F(PromptScreensTest, NotNowHidesThePanelForThisVisitOnly) {
  // Begins at home rather than on the quit screen, so that one harness goes through two visits.
  Boot("start");
  ASSERT_TRUE(h->Click("btnQuit"));
  ASSERT_TRUE(h->Click("btnNotNow"));
  EXPECT_FALSE(h->Visible("panelOther"));
  // Thirty frames show that the updates of the scene do not bring the panel back.
  h->Frames(30);
  EXPECT_FALSE(h->Visible("panelOther"));
  ASSERT_TRUE(h->Click("btnNo"));
  ASSERT_EQ(h->SceneName(), "start");
  ASSERT_TRUE(h->Click("btnQuit"));
  // Coming in from home again shows the panel, so the choice was not kept beyond the first visit.
  EXPECT_TRUE(h->Visible("panelOther"));
}

}  // namespace
