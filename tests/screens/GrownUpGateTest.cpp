// The grown-up gate in front of every way out of the app and every reset: not
// solved, nothing happens and the child stays where they were; solved, the
// very same link, share or reset happens as without the gate.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "ads/AdMobManager.hpp"
#include "ads/AdNetwork.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/SceneManager.hpp"

namespace {

using testing_support::SceneHarness;

// Runs a table of buttons through the gate: left unsolved in four ways, solved by taps, and solved
// by digit keys. Each row names a scene, prepares it until the button is there, and supplies the
// check that judges the items the platform recorded as opened. That record is emptied before the
// button is tapped, so a check sees only what the tap led to. A second fixture tests the overlay
// itself: its task, how it blocks the screen below, and what happens on a scene switch or a second
// request.
constexpr const char* kStoreLink = "market://details?id=org.kidwords.bathroom.en";

struct GatedAction {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* label;
  const char* scene;
  /// Brings up what carries the button (an ad), after the boot.
  std::function<void(SceneHarness&)> setUp;
  const char* button;
  /// What the action did, checked once the gate was solved.
  std::function<void(SceneHarness&, const std::vector<engine::OpenedItem>&)> check;
};

// A real function rather than an empty std::function, because the fixture calls setUp for every
// row and calling an empty one throws.
void NoSetUp(SceneHarness&) {}

// The small margin carries the wait past the load time instead of ending exactly on it.
void WaitForAds(SceneHarness& h) { h.Wait(ads::kLoadSeconds + 0.05); }

// The lambdas use ASSERT macros, which return from the enclosing function, so they must return
// void. A failed ASSERT ends only its lambda, and the calling fixture or test goes on.
std::vector<GatedAction> Actions() {
  return {
      {"HomeRate", "start", NoSetUp, "btnRate",
       [](SceneHarness& h, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0].url, kStoreLink);
         EXPECT_EQ(h.SceneName(), "start");
       }},
      {"HomeShare", "start", NoSetUp, "btnShare",
       [](SceneHarness&, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0].kind, engine::OpenedItem::Kind::Share);
         EXPECT_EQ(opened[0].text,
                   "Bathroom in English. Try it here : "
                   "https://play.google.com/store/apps/details?id=org.kidwords.bathroom.en");
       }},
      {"QuitOtherApps", "quit", NoSetUp, "btnOtherApps",
       [](SceneHarness& h, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0].url, "https://play.google.com/store/apps/developer?id=KidWords+Studio");
         EXPECT_EQ(h.SceneName(), "quit");
         EXPECT_TRUE(h.Visible("panelOther"));
       }},
      {"RateYes", "rate", NoSetUp, "btnYes",
       [](SceneHarness& h, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0].url, kStoreLink);
         // The fallback of -1 tells a stored 0 from an entry that was never written.
         EXPECT_EQ(engine::Prefs::GetInt("rateRemind", -1), 0);
         EXPECT_EQ(h.SceneName(), "start");
       }},
      {"BannerTap", "start",
       [](SceneHarness& h) {
         ASSERT_TRUE(h.Click("btnPlay"));
         WaitForAds(h);
       },
       "btnAdBanner",
       [](SceneHarness& h, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         // The expected package is read from the banner at check time, so the row does not depend
         // on which app is being advertised.
         EXPECT_EQ(opened[0].url, "market://details?id=" + AdMobManager::instance()->bannerView->Advertised().packageId);
         EXPECT_TRUE(h.Visible("adBanner"));
       }},
      {"InterstitialGetIt", "start",
       [](SceneHarness& h) {
         WaitForAds(h);
         GlobalsManager::ShowInterAds();
       },
       "btnAdInstall",
       [](SceneHarness& h, const auto& opened) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0].url,
                   "market://details?id=" + AdMobManager::instance()->interstitial->Advertised().packageId);
         EXPECT_TRUE(h.Visible("btnCloseAd"));  // back from the store, the ad is still there to close
       }},
      {"SettingsReset", "settings", NoSetUp, "btnReset",
       [](SceneHarness& h, const auto& opened) {
         EXPECT_TRUE(opened.empty());
         // The reset asks once more before anything is deleted.
         ASSERT_TRUE(h.Visible("panelConfirmReset"));
         // Solving the gate only brings up the confirmation; the entry stored by the fixture must
         // survive until that is tapped too.
         EXPECT_TRUE(engine::Prefs::HasKey("marker"));
         ASSERT_TRUE(h.Click("btnConfirmReset"));
         EXPECT_FALSE(engine::Prefs::HasKey("marker"));
         EXPECT_FALSE(engine::Prefs::HasKey("appVersion"));
         EXPECT_EQ(h.Text("txtMessage"), "The score is reset now");
       }},
  };
}

/// The ways a child leaves the gate without solving it.
enum class Leave { Cancel, WrongDigit, BackKey, WrongKey };

class GrownUpGateTest : public ::testing::TestWithParam<GatedAction> {
 protected:
  // The two entries are stored before the harness boots, so that the reset row has something to
  // delete and the other rows can show that nothing was lost.
  void SetUp() override {
    GlobalsManager::ResetState();
    engine::Prefs::Install(nullptr);
    engine::Prefs::SetString("marker", "kept");
    engine::Prefs::SetString("appVersion", "2.3");
    const GatedAction& a = GetParam();
    h = std::make_unique<SceneHarness>(a.scene);
    a.setUp(*h);
    // Read after setUp, which may have left the scene the row names, as the banner row does by
    // tapping btnPlay.
    screen = h->SceneName();
    // Drops anything recorded during boot and setup; the checks expect exactly one item, or none.
    engine::Platform::TakeOpened();
  }
  void TearDown() override {
    h.reset();
    engine::Prefs::Install(nullptr);
    GlobalsManager::ResetState();
  }
  /// A digit the open gate does not ask for next.
  static int WrongDigit() {
    // With 7 asked first this gives 8, and 9 wraps to 1 to stay within 1 to 9. The result may
    // equal the second digit of the task, which is still wrong in first place. The gate must be
    // open, since at() throws on an empty list.
    int right = engine::GrownUpGate::Expected().at(0);
    return right == 9 ? 1 : right + 1;
  }
  // One wrong digit is enough to close the gate, by tap or by key, so no case needs a second step.
  void LeaveGate(Leave how) {
    switch (how) {
      case Leave::Cancel: ASSERT_TRUE(h->Click("btnGateCancel")); break;
      case Leave::WrongDigit: ASSERT_TRUE(h->Click("btnGate" + std::to_string(WrongDigit()))); break;
      case Leave::BackKey: h->Key(engine::Key::Escape); break;
      case Leave::WrongKey: h->Key(engine::DigitKey(WrongDigit())); break;
    }
  }
  std::unique_ptr<SceneHarness> h;
  std::string screen;  // where the child was when the button was tapped
};

TEST_P(GrownUpGateTest, UnsolvedDoesNothingAndReturnsToTheScreen) {
  const GatedAction& a = GetParam();
  // All four ways run on the same harness, so each pass also shows that the one before left the
  // button usable.
  for (Leave how : {Leave::Cancel, Leave::WrongDigit, Leave::BackKey, Leave::WrongKey}) {
    SCOPED_TRACE(static_cast<int>(how));
    ASSERT_TRUE(h->Click(a.button));
    ASSERT_TRUE(engine::GrownUpGate::IsOpen());
    EXPECT_TRUE(h->Visible("panelGate"));
    LeaveGate(how);
    h->Frames(2);
    EXPECT_FALSE(engine::GrownUpGate::IsOpen());
    EXPECT_FALSE(h->Visible("panelGate"));
    EXPECT_TRUE(engine::Platform::TakeOpened().empty());
    EXPECT_EQ(h->SceneName(), screen);
    EXPECT_TRUE(h->Visible(a.button));  // the same screen, the same ad, ready for another try
    // This and the two preference checks run for every row, though each matters mainly to one: the
    // reset must not reach its confirmation, nor the rating store its answer.
    EXPECT_FALSE(h->Visible("panelConfirmReset"));
    EXPECT_TRUE(engine::Prefs::HasKey("marker"));
    EXPECT_FALSE(engine::Prefs::HasKey("rateRemind"));
  }
}

TEST_P(GrownUpGateTest, SolvedDoesExactlyWhatTheButtonDid) {
  const GatedAction& a = GetParam();
  ASSERT_TRUE(h->Click(a.button));
  // Half solved is not solved.
  ASSERT_TRUE(h->Click("btnGate" + std::to_string(engine::GrownUpGate::Expected()[0])));
  EXPECT_TRUE(engine::Platform::TakeOpened().empty());
  EXPECT_TRUE(engine::GrownUpGate::IsOpen());
  // The expected list still holds both digits after the first was entered, so index 1 is the
  // second one.
  ASSERT_TRUE(h->Click("btnGate" + std::to_string(engine::GrownUpGate::Expected()[1])));
  EXPECT_FALSE(engine::GrownUpGate::IsOpen());
  // No frame is run in between: the last digit closes the gate and performs the action within the
  // click itself.
  a.check(*h, engine::Platform::TakeOpened());
}

TEST_P(GrownUpGateTest, DigitKeysSolveItToo) {
  const GatedAction& a = GetParam();
  ASSERT_TRUE(h->Click(a.button));
  for (int digit : engine::GrownUpGate::Expected()) h->Key(engine::DigitKey(digit));
  EXPECT_FALSE(engine::GrownUpGate::IsOpen());
  a.check(*h, engine::Platform::TakeOpened());
}

INSTANTIATE_TEST_SUITE_P(Screens, GrownUpGateTest, ::testing::ValuesIn(Actions()),
                         [](const auto& info) { return std::string(info.param.label); });

// Each test keeps its harness as a local, so it is destroyed before TearDown resets the globals.
class GrownUpGateOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }
  void TearDown() override { GlobalsManager::ResetState(); }
};

TEST_F(GrownUpGateOverlayTest, TheTaskIsTwoDifferentDigitsWrittenAsWords) {
  SceneHarness h("start");
  // Forced before the tap, because the digits are drawn when the gate opens.
  engine::Random::ForceNext({7, 2});
  ASSERT_TRUE(h.Click("btnRate"));
  EXPECT_EQ(engine::GrownUpGate::Expected(), (std::vector<int>{7, 2}));
  EXPECT_EQ(h.Text("txtGateTask"), "Tap <color=#e65100>seven</color>, then <color=#e65100>two</color>");
  EXPECT_EQ(h.Text("txtGateEntered"), "_  _");
  ASSERT_TRUE(h.Click("btnGate7"));
  EXPECT_EQ(h.Text("txtGateEntered"), "7  _");
  ASSERT_TRUE(h.Click("btnGateCancel"));
  // Two independent, even draws from 1 to 9 would match about once in nine, so 200 openings would
  // show some 22 pairs if repeats were not excluded.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(h.Click("btnRate"));
    auto digits = engine::GrownUpGate::Expected();
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_NE(digits[0], digits[1]);
    for (int d : digits) EXPECT_TRUE(d >= 1 && d <= 9) << d;
    ASSERT_TRUE(h.Click("btnGateCancel"));
  }
}

TEST_F(GrownUpGateOverlayTest, TheScreenUnderTheGateTakesNoTapsAndNoBackKey) {
  SceneHarness h("start");
  ASSERT_TRUE(h.Click("btnShare"));
  std::string why;
  engine::Widget* play = h.Find("btnPlay");
  ASSERT_NE(play, nullptr);
  // Clicks through the scene manager directly to get the reason for the refusal, which tells a
  // covered button from a hidden or missing one.
  EXPECT_FALSE(engine::SceneManager::Click(*play, &why));
  EXPECT_EQ(why, "covered by the open overlay");
  EXPECT_EQ(h.SceneName(), "start");
  // The back key closes the gate instead of opening the quit screen.
  h.Key(engine::Key::Escape);
  h.Frames(2);
  EXPECT_EQ(h.SceneName(), "start");
  EXPECT_FALSE(engine::GrownUpGate::IsOpen());
  // Without the gate the back key works as always.
  h.Key(engine::Key::Escape);
  EXPECT_EQ(h.SceneName(), "quit");
}

TEST_F(GrownUpGateOverlayTest, ASceneSwitchClosesTheGateAndDropsItsOperation) {
  SceneHarness h("start");
  ASSERT_TRUE(h.Click("btnRate"));
  // Copied while the gate is open, as the digit is needed after the switch has closed it.
  auto digits = engine::GrownUpGate::Expected();
  engine::SceneManager::LoadScene("stats");
  // The scene switch takes effect on a frame, so the gate is checked only after one has run.
  h.Frames(1);
  EXPECT_FALSE(engine::GrownUpGate::IsOpen());
  EXPECT_FALSE(h.Visible("panelGate"));
  EXPECT_FALSE(h.TryClick("btnGate" + std::to_string(digits[0])));
  EXPECT_TRUE(engine::Platform::TakeOpened().empty());
}

TEST_F(GrownUpGateOverlayTest, ASecondRequestWhileOpenIsIgnored) {
  SceneHarness h("start");
  // The two callbacks add different amounts, so the total names the culprit: 1 means only the
  // first ran, 100 only the second, 101 both.
  int runs = 0;
  engine::GrownUpGate::Ask([&] { ++runs; });
  auto digits = engine::GrownUpGate::Expected();
  engine::GrownUpGate::Ask([&] { runs += 100; });
  // The second request must not draw a new task either, or the digits already on screen would stop
  // working.
  EXPECT_EQ(engine::GrownUpGate::Expected(), digits);
  ASSERT_TRUE(h.SolveGate());
  EXPECT_EQ(runs, 1);
}

}  // namespace
