// Scene switches: requests are queued and applied at the end of the frame;
// the old scene's routines and tweens end with it; Awakes run before Starts.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Layout.hpp"
#include "engine/ProbeBehaviours.hpp"
#include "engine/SceneManager.hpp"
#include "support/SceneHarness.hpp"

namespace {

using testing_support::SceneHarness;

const std::string kLayouts = std::string(KIDWORDS_TEST_DATA_DIR) + "/layouts/engine";

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { probe::Events().clear(); }
  static long Count(const std::string& event) {
    return std::count(probe::Events().begin(), probe::Events().end(), event);
  }
  static size_t IndexOf(const std::string& event) {
    auto it = std::find(probe::Events().begin(), probe::Events().end(), event);
    return static_cast<size_t>(it - probe::Events().begin());
  }
};

TEST_F(SceneManagerTest, EveryAwakeRunsBeforeTheFirstStart) {
  SceneHarness h("first", kLayouts);
  EXPECT_EQ(probe::Events(), (std::vector<std::string>{"A.Awake", "B.Awake", "A.Start", "B.Start"}));
  EXPECT_EQ(h.SceneName(), "first");
}

TEST_F(SceneManagerTest, SwitchTakesEffectAfterTheHandlerAndEndsTheOldScene) {
  SceneHarness h("first", kLayouts);
  h.Frames(20);  // A and B wait for their first tick at 0.5 s
  probe::Events().clear();
  ASSERT_TRUE(h.Click("btnSwitch"));
  // The handler ran to its end after requesting the switch; only after the
  // frame the new scene was built.
  std::vector<std::string> expected{"A.after-request", "C.Awake", "D.Awake", "C.Start", "D.Start"};
  EXPECT_EQ(probe::Events(), expected);
  EXPECT_EQ(h.SceneName(), "second");
  probe::Events().clear();
  h.Wait(3);
  EXPECT_EQ(Count("A.tick") + Count("B.tick") + Count("A.punched") + Count("B.punched"), 0)
      << "routines and tweens of the old scene ran after the switch";
  EXPECT_EQ(Count("C.tick"), 6);
  EXPECT_EQ(Count("C.punched"), 1);
}

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWins) {
  SceneHarness h("first", kLayouts);
  probe::Events().clear();
  ASSERT_TRUE(h.Click("btnTwice"));
  EXPECT_EQ(h.SceneName(), "second");
  EXPECT_EQ(Count("E.Awake"), 0);
}

TEST_F(SceneManagerTest, ASwitchRequestedDuringSetUpWaitsForTheNextFrame) {
  SceneHarness h("third", kLayouts);
  EXPECT_EQ(h.SceneName(), "third");
  EXPECT_TRUE(engine::SceneManager::HasPendingSwitch());
  h.Frames(1);
  EXPECT_EQ(h.SceneName(), "second");
  EXPECT_LT(IndexOf("E.Start"), IndexOf("C.Awake"));
}

// A switch the gate refuses waits with the old scene still running (its
// routines tick, nothing of the new one is built) and takes place at the end
// of the first frame after the gate allows it; booting is never held.
TEST_F(SceneManagerTest, AGateHoldsASwitchWhileTheOldSceneGoesOn) {
  SceneHarness h("first", kLayouts);
  bool open = false;
  engine::SceneManager::SetSwitchGate([&](const std::string& scene) { return open || scene == "first"; });
  h.Frames(20);
  probe::Events().clear();
  ASSERT_TRUE(h.Click("btnSwitch"));
  EXPECT_EQ(h.SceneName(), "first");
  EXPECT_TRUE(engine::SceneManager::SwitchHeld());
  EXPECT_TRUE(engine::SceneManager::HasPendingSwitch()) << "the page keeps running frames while it waits";
  h.Wait(1);
  EXPECT_GT(Count("A.tick"), 0) << "the old scene stopped while the switch waited";
  EXPECT_EQ(Count("C.Awake"), 0);
  open = true;
  h.Frames(1);
  EXPECT_EQ(h.SceneName(), "second");
  EXPECT_FALSE(engine::SceneManager::SwitchHeld());
  EXPECT_FALSE(engine::SceneManager::HasPendingSwitch());

  open = false;
  engine::SceneManager::Boot("third");
  EXPECT_EQ(h.SceneName(), "third") << "booting a scene the gate refuses";
  // third asks for second while it sets up: held like any other.
  h.Frames(2);
  EXPECT_EQ(h.SceneName(), "third");
  EXPECT_TRUE(engine::SceneManager::SwitchHeld());
}

TEST_F(SceneManagerTest, ReopeningASceneBuildsItAfresh) {
  SceneHarness h("second", kLayouts);
  engine::Widget* first = h.Find("txtInside");
  first->text->text = "changed";
  engine::SceneManager::LoadScene("second");
  h.Frames(1);
  EXPECT_EQ(h.Text("txtInside"), "inside");
  EXPECT_EQ(Count("C.Awake"), 2);
}

TEST_F(SceneManagerTest, AKeptObjectSurvivesSwitchesAndKeepsRunning) {
  SceneHarness h("first", kLayouts);
  engine::Widget* a = engine::SceneManager::ActiveScene()->Root().FindChild("objA");
  engine::SceneManager::DontDestroyOnLoad(*a);
  engine::SceneManager::LoadScene("second");
  h.Frames(1);
  probe::Events().clear();
  h.Wait(1);
  EXPECT_EQ(Count("A.tick"), 2) << "the kept object's routine stopped";
  EXPECT_EQ(Count("B.tick"), 0);
  EXPECT_NE(h.Find("objA"), nullptr);
}

TEST_F(SceneManagerTest, ADestroyedObjectGetsNoStartAndIsRemovedAfterTheFrame) {
  SceneHarness h("second", kLayouts);
  engine::Widget* panel = h.Find("panel");
  engine::SceneManager::Destroy(*panel);
  EXPECT_EQ(h.Find("txtInside"), nullptr);
  h.Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->Root().FindChild("panel"), nullptr);
}

TEST_F(SceneManagerTest, AHugeFrameTimeIsCapped) {
  SceneHarness h("first", kLayouts);
  probe::Events().clear();
  engine::SceneManager::Step(30.0);  // a debugger stop: one frame, not sixty ticks
  EXPECT_EQ(Count("A.tick"), 0);
  EXPECT_LT(engine::SceneManager::Time(), 1.0);
}

TEST_F(SceneManagerTest, BootingAMissingSceneNamesTheFile) {
  engine::SceneManager::Shutdown();
  engine::SceneManager::SetLayoutsDir(kLayouts);
  try {
    engine::SceneManager::Boot("nowhere");
    FAIL() << "no error";
  } catch (const engine::LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere.json"), std::string::npos) << e.what();
  }
  engine::SceneManager::SetLayoutsDir("");
}

}  // namespace
