// The home screen: labels, install marker, rate reminder over many visits,
// store page and share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "screens/StartManager.hpp"

namespace {

using testing_support::SceneHarness;

// Boot stands apart from SetUp so that a test can seed the store first. It counts as a home visit
// of its own: with nothing stored, runCounter is 1 after Boot and 2 after the first Revisit.
class StartManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }

  void Boot() { h = std::make_unique<SceneHarness>("start"); }
  /// One more creation of the home screen, as any return home makes, and
  /// one frame more for a prompt it may have requested.
  void Revisit() {
    // This only requests the switch, which happens as a frame ends. The first frame brings the new
    // home screen, and the second lets a rate prompt requested by that screen take its place.
    engine::SceneManager::LoadScene("start");
    h->Frames(2);
  }
  // Gives -1 when no visit has been counted, so a missing key is not taken for a count of 0.
  int RunCounter() { return engine::Prefs::GetInt("runCounter", -1); }

  std::unique_ptr<SceneHarness> h;
};

TEST_F(StartManagerTest, FreshInstallShowsNothingMasteredYet) {
  Boot();
  EXPECT_EQ(h->Text("txtTotalPoints"), "0 pts");
  EXPECT_EQ(h->Text("txtMessage"),
            "You have mastered \n<color=green>0</color> of <color=#72d0f4>41</color> words\n"
            "Learn, play & collect points!");
  EXPECT_EQ(h->Find("imgBackground")->image->picturePath, "words/background");
}

// The total is a plain sum, 30 + 45 - 5 = 70, so a negative score lowers it. Only the words with
// 30 and 45 points count as mastered, which gives the 2 in the message and the changed last line.
TEST_F(StartManagerTest, TotalsComeFromTheStoredProgress) {
  Boot();
  // Progress saved by an earlier session; the next home visit reloads it.
  GlobalsManager::GetWordByIDinCategory(3, 1)->points = 30;
  GlobalsManager::GetWordByIDinCategory(4, 2)->points = 45;
  GlobalsManager::GetWordByIDinCategory(5, 3)->points = -5;
  GlobalsManager::SaveWordValuesJSON();
  // With memory zeroed after the save, the label can show 70 only if the visit loads the stored
  // progress.
  for (auto& w : GlobalsManager::wordList) w->points = 0;  // memory is not what counts
  Revisit();
  EXPECT_EQ(h->Text("txtTotalPoints"), "70 pts");
  EXPECT_EQ(h->Text("txtMessage"),
            "You have mastered \n<color=green>2</color> of <color=#72d0f4>41</color> words\nKeep playing!");
}

// The stored "appVersion" is both the marker and the guard: the first visit writes it and logs the
// line, and the two later visits find it and do neither.
TEST_F(StartManagerTest, InstallMarkerIsWrittenOnceAndLoggedOnce) {
  Boot();
  Revisit();
  Revisit();
  const auto& lines = engine::Log::AllLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "newInstall"), 1);
  EXPECT_EQ(engine::Prefs::GetString("appVersion", ""), "2.3");
}

TEST_F(StartManagerTest, AnOlderInstallMarkerIsLeftAlone) {
  engine::Prefs::SetString("appVersion", "2.1");
  Boot();
  EXPECT_EQ(engine::Prefs::GetString("appVersion", ""), "2.1");
  const auto& lines = engine::Log::AllLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "newInstall"), 0);
}

// Boot is visit 1 and the loop makes visits 2 to 9, all of which must stay on the home screen. The
// next one brings the counter to 10 and the prompt.
TEST_F(StartManagerTest, RateReminderComesOnTheTenthVisit) {
  Boot();
  for (int visit = 2; visit <= 9; ++visit) {
    ASSERT_EQ(h->SceneName(), "start") << visit;
    Revisit();
  }
  EXPECT_EQ(h->SceneName(), "start");
  EXPECT_EQ(RunCounter(), 9);
  Revisit();
  EXPECT_EQ(h->SceneName(), "rate");
  EXPECT_EQ(RunCounter(), 10);
}

TEST_F(StartManagerTest, TheVisitThatPromptsStillFillsItsLabels) {
  // With 9 visits stored, Boot is the tenth and asks for the prompt at once.
  engine::Prefs::SetInt("runCounter", 9);
  Boot();
  // The switch to the prompt waits for the end of the frame.
  EXPECT_EQ(h->Text("txtTotalPoints"), "0 pts");
  EXPECT_NE(h->Text("txtMessage").find("of <color=#72d0f4>41</color>"), std::string::npos);
  EXPECT_TRUE(engine::SceneManager::HasPendingSwitch());
  h->Frames(1);
  EXPECT_EQ(h->SceneName(), "rate");
}

// What decides is the counter, not the number of visits since the answer. The prompt comes at 10,
// Maybe adds one (11), the return home another (12), and eight more visits reach 20.
TEST_F(StartManagerTest, MaybeShiftsTheNextPrompt) {
  engine::Prefs::SetInt("runCounter", 9);
  Boot();
  h->Frames(1);
  ASSERT_EQ(h->SceneName(), "rate");
  ASSERT_TRUE(h->Click("btnMaybe"));
  ASSERT_EQ(h->SceneName(), "start");
  EXPECT_EQ(RunCounter(), 12);  // 11 by the answer, 12 by the return home
  for (int visit = 13; visit <= 19; ++visit) {
    Revisit();
    ASSERT_EQ(h->SceneName(), "start") << visit;
  }
  Revisit();  // the eighth visit after the return
  EXPECT_EQ(h->SceneName(), "rate");
  EXPECT_EQ(RunCounter(), 20);
}

class RateAnswerTest : public StartManagerTest, public ::testing::WithParamInterface<const char*> {};

// One body serves both answers, so the gate is solved only if the answer opened it. From 10, 35
// more visits would pass 20, 30 and 40 if counting went on; the counter staying at 10 shows that
// visits are no longer counted once rateRemind is 0.
TEST_P(RateAnswerTest, YesOrNoEndsTheReminderForGood) {
  engine::Prefs::SetInt("runCounter", 9);
  Boot();
  h->Frames(1);
  ASSERT_TRUE(h->Click(GetParam()));
  if (engine::GrownUpGate::IsOpen()) {
    ASSERT_TRUE(h->SolveGate());
  }
  ASSERT_EQ(h->SceneName(), "start");
  for (int visit = 0; visit < 35; ++visit) {
    Revisit();
    ASSERT_EQ(h->SceneName(), "start") << visit;
  }
  EXPECT_EQ(engine::Prefs::GetInt("rateRemind", 1), 0);
  EXPECT_EQ(RunCounter(), 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, RateAnswerTest, ::testing::Values("btnYes", "btnNo"),
                         [](const auto& info) { return std::string(info.param); });

// Boot is not counted, because the reminder is still off then. The reset has to clear both the
// answer and the old count of 34, so that a full ten visits pass before the prompt returns.
TEST_F(StartManagerTest, ScoreResetStartsTheReminderAgain) {
  engine::Prefs::SetInt("rateRemind", 0);
  engine::Prefs::SetInt("runCounter", 34);
  Boot();
  GlobalsManager::ResetScore();
  for (int visit = 1; visit <= 9; ++visit) {
    Revisit();
    ASSERT_EQ(h->SceneName(), "start") << visit;
  }
  Revisit();
  EXPECT_EQ(h->SceneName(), "rate");
}

TEST_F(StartManagerTest, RateButtonOpensTheStorePageAndLeavesTheReminderAlone) {
  engine::Prefs::SetInt("runCounter", 8);
  Boot();
  // Empties the list of opened items so that the one found below can only come from the button.
  engine::Platform::TakeOpened();
  ASSERT_TRUE(h->ClickPastGate("btnRate"));
  auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].kind, engine::OpenedItem::Kind::Link);
  EXPECT_EQ(opened[0].url, "market://details?id=org.kidwords.bathroom.en");
  EXPECT_EQ(RunCounter(), 9);
  // The default coming back means the key was never written: opening the store page from here does
  // not count as an answer to the prompt.
  EXPECT_EQ(engine::Prefs::GetInt("rateRemind", -1), -1);
  Revisit();
  EXPECT_EQ(h->SceneName(), "rate");  // still due on the tenth visit
}

// Sharing hands the text to the platform and leaves the learner on the home screen.
TEST_F(StartManagerTest, ShareSendsTitleAndStoreLink) {
  Boot();
  engine::Platform::TakeOpened();
  ASSERT_TRUE(h->ClickPastGate("btnShare"));
  auto opened = engine::Platform::TakeOpened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].kind, engine::OpenedItem::Kind::Share);
  EXPECT_EQ(opened[0].subject, "Bathroom in English");
  EXPECT_EQ(opened[0].title, "Bathroom in English");
  EXPECT_EQ(opened[0].text,
            "Bathroom in English. Try it here : https://play.google.com/store/apps/details?id=org.kidwords.bathroom.en");
  EXPECT_EQ(h->SceneName(), "start");
}

// Points not saved before a return home are lost, so a screen that changes them has to call
// SaveWordValuesJSON first.
TEST_F(StartManagerTest, EveryVisitRebuildsTheWordListFromTheStore) {
  Boot();
  GlobalsManager::GetWordByIDinCategory(1, 1)->points = 99;  // never saved
  Revisit();
  EXPECT_EQ(GlobalsManager::GetWordByIDinCategory(1, 1)->points, 0);
  EXPECT_EQ(h->Text("txtTotalPoints"), "0 pts");
}

}  // namespace
