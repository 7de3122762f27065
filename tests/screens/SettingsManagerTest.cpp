// The settings screen: both sound switches, the score reset and the info
// panel they share.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

using testing_support::SceneHarness;

// Boot is kept out of SetUp so that a test can first put values into engine::Prefs and the
// globals; SceneHarness leaves the store as it finds it, and the scene starts from those values.
// The harness lives until the fixture goes, and its destructor then shuts the scenes down.
class SettingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }
  // Call this once per test. On a second call the new harness would be built before the old one is
  // destroyed, and the old one's destructor would then shut down the scene just booted.
  void Boot() { h = std::make_unique<SceneHarness>("settings"); }
  /// The reset button, the grown-up gate, then "Delete" on the question.
  bool ResetPastGateAndQuestion() { return h->ClickPastGate("btnReset") && h->Click("btnConfirmReset"); }
  std::unique_ptr<SceneHarness> h;
};

// One row per sound switch, so both switches go through the same tests. The mirror points at the
// static global that must follow the stored value, so reading it after a click gives the current
// state.
struct SwitchCase {
  const char* key;
  const char* prefix;  // of the button names
  const char* offMessage;
  const char* onMessage;
  int32_t* mirror;
};

// WithParamInterface adds the parameter to the plain fixture, so Boot and h are shared with the
// unparameterised tests. The names are joined from the prefix: "btnWordSound" gives
// "btnWordSoundOn" and "btnWordSoundOff".
class SoundSwitchTest : public SettingsManagerTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  std::string On() { return std::string(GetParam().prefix) + "On"; }
  std::string Off() { return std::string(GetParam().prefix) + "Off"; }
};

TEST_P(SoundSwitchTest, FreshInstallShowsTheOnButton) {
  Boot();
  EXPECT_TRUE(h->Visible(On()));
  EXPECT_FALSE(h->Visible(Off()));
  EXPECT_FALSE(h->Visible("panelInfo"));
}

// The button on show names the present state, not the action, so clicking On switches the sound
// off. Store, global, buttons and message must change together on each flip.
TEST_P(SoundSwitchTest, FlippingTwiceStoresOffThenOn) {
  const SwitchCase& c = GetParam();
  Boot();
  ASSERT_TRUE(h->Click(On()));
  // The default of -1 keeps a key that was never written apart from a stored 0.
  EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), 0);
  EXPECT_EQ(*c.mirror, 0);
  EXPECT_FALSE(h->Visible(On()));
  EXPECT_TRUE(h->Visible(Off()));
  EXPECT_TRUE(h->Visible("panelInfo"));
  EXPECT_EQ(h->Text("txtMessage"), c.offMessage);

  ASSERT_TRUE(h->Click(Off()));
  EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), 1);
  EXPECT_EQ(*c.mirror, 1);
  EXPECT_TRUE(h->Visible(On()));
  EXPECT_FALSE(h->Visible(Off()));
  EXPECT_EQ(h->Text("txtMessage"), c.onMessage);
}

// The flip has to write a plain 1. A toggle by arithmetic, such as 1 - 2 = -1, would fail here.
TEST_P(SoundSwitchTest, AStoredTwoReadsAsOffAndFlipsToOn) {
  const SwitchCase& c = GetParam();
  engine::Prefs::SetInt(c.key, 2);
  Boot();
  EXPECT_TRUE(h->Visible(Off()));
  EXPECT_FALSE(h->Visible(On()));
  ASSERT_TRUE(h->Click(Off()));
  EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), 1);
  EXPECT_EQ(h->Text("txtMessage"), c.onMessage);
}

TEST_P(SoundSwitchTest, ThePanelHidesOneSecondAfterTheLastFlip) {
  Boot();
  ASSERT_TRUE(h->Click(On()));
  h->Wait(0.5);
  ASSERT_TRUE(h->Click(Off()));
  // At 60 frames a second this is 42 frames after the second flip but 73 after the first, so a
  // timer still running from the first flip would have hidden the panel by now. The later 0.4 s
  // brings the second flip to 66 frames, past its own second.
  h->Wait(0.7);
  EXPECT_TRUE(h->Visible("panelInfo"));  // 1.2 s after the first flip
  h->Wait(0.4);
  EXPECT_FALSE(h->Visible("panelInfo"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"wordSoundStatus", "btnWordSound",
                                                      "Pronunciation sound is OFF now",
                                                      "Pronunciation sound is ON now", &GlobalsManager::wordSoundStatus},
                                           SwitchCase{"systemSoundStatus", "btnSystemSound", "System sound is OFF now",
                                                      "System sound is ON now", &GlobalsManager::systemSoundStatus}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(SettingsManagerTest, ResetErasesTheStoreButNotTheWordsInMemory) {
  GlobalsManager::InitVocabulary();
  // The points are saved so that the "words" key exists before the reset, and they stay in memory
  // to show that the reset touches the store alone.
  GlobalsManager::GetWordByIDinCategory(1, 1)->points = 40;
  GlobalsManager::SaveWordValuesJSON();
  engine::Prefs::SetString("appVersion", "2.3");
  engine::Prefs::SetInt("rateRemind", 0);
  engine::Prefs::SetInt("runCounter", 7);
  engine::Prefs::SetInt("wordSoundStatus", 0);
  engine::Prefs::SetInt("systemSoundStatus", 0);
  Boot();
  ASSERT_TRUE(ResetPastGateAndQuestion());
  for (const char* key : {"words", "appVersion", "rateRemind", "runCounter", "wordSoundStatus", "systemSoundStatus"}) {
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
  }
  EXPECT_EQ(h->Text("txtMessage"), "The score is reset now");
  EXPECT_TRUE(h->Visible("panelInfo"));
  EXPECT_EQ(GlobalsManager::GetWordByIDinCategory(1, 1)->points, 40);
  // The switch buttons keep their look until the screen opens again.
  EXPECT_TRUE(h->Visible("btnWordSoundOff"));

  // Cleared after the reset so that the count below covers just the return home, where the erased
  // "appVersion" makes the app log a new install again.
  engine::Log::Clear();
  ASSERT_TRUE(h->Click("btnBack"));
  ASSERT_EQ(h->SceneName(), "start");
  EXPECT_EQ(h->Text("txtTotalPoints"), "0 pts");
  const auto& lines = engine::Log::AllLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "newInstall"), 1);
}

TEST_F(SettingsManagerTest, ASecondResetRestartsThePanelAnimation) {
  Boot();
  ASSERT_TRUE(ResetPastGateAndQuestion());
  h->Wait(0.6);
  ASSERT_TRUE(ResetPastGateAndQuestion());
  // Together with the first wait this is at least 72 frames since the first reset, more than its
  // second, yet just 36 since the latest one.
  h->Wait(0.6);
  EXPECT_TRUE(h->Visible("panelInfo"));
  h->Wait(0.5);
  EXPECT_FALSE(h->Visible("panelInfo"));
}

TEST_F(SettingsManagerTest, AResetRightAfterAFlipKeepsItsMessageUpForItsFullSecond) {
  Boot();
  ASSERT_TRUE(h->Click("btnWordSoundOn"));
  h->Wait(0.5);
  ASSERT_TRUE(ResetPastGateAndQuestion());
  h->Wait(0.7);  // past the end of the flip's animation
  EXPECT_TRUE(h->Visible("panelInfo"));
  EXPECT_EQ(h->Text("txtMessage"), "The score is reset now");
  h->Wait(0.4);
  EXPECT_FALSE(h->Visible("panelInfo"));
  // And the other way round; the panel comes back at its own size.
  ASSERT_TRUE(ResetPastGateAndQuestion());
  h->Wait(0.5);
  // Off is still the button on show: the first flip put it there, and a reset does not redraw the
  // switches.
  ASSERT_TRUE(h->Click("btnWordSoundOff"));
  h->Wait(0.7);
  // The reset put the stored switch back to on, so this flip turns it off.
  EXPECT_EQ(h->Text("txtMessage"), "Pronunciation sound is OFF now");
  h->Wait(0.4);
  EXPECT_FALSE(h->Visible("panelInfo"));
  // Looked up from the root because the panel is hidden by now and the harness finds active
  // widgets only. A scale other than 1 would mean that an animation cut short had left its size
  // behind.
  const engine::Vec3 scale = engine::SceneManager::ActiveScene()->Root().FindChild("panelInfo")->localScale;
  EXPECT_NEAR(scale.x, 1, 1e-4);
  EXPECT_NEAR(scale.y, 1, 1e-4);
}

}  // namespace
