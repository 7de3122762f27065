// The navigation map and the back key, driven through the real layouts. The
// quiz scenes are stand-ins here (their own tests cover them): "play" calls
// the back-key handler every frame and carries a hidden "panelMastered" panel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "ads/AdNetwork.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/SceneManager.hpp"

namespace {

// Stand-in of a quiz screen controller: only the frame step.
class BackKeyProbe : public engine::Behaviour {
 public:
  void Update() override { GlobalsManager::BackKeyHandler(); }
};
KIDWORDS_REGISTER_BEHAVIOUR(BackKeyProbe)

namespace fs = std::filesystem;

// The real layouts of this app plus stand-ins for the three quiz scenes.
std::string NavigationLayouts() {
  // A static set by a lambda that is called at once: the folder is filled on the first call, and
  // later calls in the same process just return its path.
  static const std::string dir = [] {
    // One folder per process: CTest runs the cases in parallel processes.
    fs::path d = fs::temp_directory_path() / ("kidwords-navigation-layouts-" + std::to_string(getpid()));
    // An existing folder is no error here, and the copies below overwrite, so leftovers of an
    // earlier process with the same id do no harm.
    fs::create_directories(d);
    // Only the plain layout of each scene is copied, not its ".landscape.json" variant.
    for (const char* scene : {"start", "category", "learn", "stats", "settings", "rate", "quit", "gate"}) {
      fs::copy_file(fs::path(KIDWORDS_SOURCE_ASSETS_DIR) / "layouts" / (std::string(scene) + ".json"),
                    d / (std::string(scene) + ".json"), fs::copy_options::overwrite_existing);
    }
    // The children text goes into the JSON as it is, so it must be a valid comma-separated list of
    // objects. The stream is a temporary, so the file is closed and complete when the statement
    // ends.
    auto stub = [&](const std::string& scene, const std::string& children) {
      std::ofstream(d / (scene + ".json")) << R"({"root":{"name":"Canvas","children":[)" << children << "]}}";
    };
    // The panel starts inactive, so the back key works on this scene until a test shows the panel.
    stub("play", R"({"name":"probe","behaviours":[{"type":"BackKeyProbe"}]},{"name":"panelMastered","active":false})");
    // Neither this scene nor "playReview" carries the probe, so Escape leaves both where they are,
    // as the back key table expects.
    stub("playResult", R"({"name":"nothing"})");
    stub("playReview", R"({"name":"nothing"})");
    return d.string();
  }();
  return dir;
}

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }
  // The caller owns the harness, and the scene lives only as long as it does. The second argument
  // points it at the mixed folder instead of the app's own layouts.
  std::unique_ptr<testing_support::SceneHarness> Boot(const std::string& scene) {
    return std::make_unique<testing_support::SceneHarness>(scene, NavigationLayouts());
  }
};

// One row of the map. Both functions are called without a check, so a row with nothing to do must
// pass Nothing: an empty std::function would throw.
struct ClickCase {
  const char* label;
  const char* from;
  std::function<void()> before;  // state set before the click
  const char* button;
  const char* expectedScene;
  std::function<void()> check;  // state written by the action
};

void Nothing() {}

std::vector<ClickCase> ClickCases() {
  using G = GlobalsManager;
  using GT = G::enumGameType;
  // The labels become test names, so they must be unique and free of spaces. Rows whose label ends
  // in "Stays" expect the scene they started from.
  return {
      {"HomeLearn", "start", Nothing, "btnLearn", "category", [] { EXPECT_EQ(G::gameType, GT::Learn); }},
      {"HomePlay", "start", Nothing, "btnPlay", "category", [] { EXPECT_EQ(G::gameType, GT::Play); }},
      {"HomeStats", "start", Nothing, "btnStats", "stats", Nothing},
      {"HomeSettings", "start", Nothing, "btnSettings", "settings", Nothing},
      {"HomeQuit", "start", Nothing, "btnQuit", "quit", Nothing},
      {"HomeRateStays", "start", Nothing, "btnRate", "start", Nothing},
      {"HomeShareStays", "start", Nothing, "btnShare", "start", Nothing},
      {"CategoryInPlayMode", "category", [] { G::gameType = GT::Play; }, "btnCategory2", "play",
       [] { EXPECT_EQ(G::selectedCategory, 2); }},
      {"CategoryInLearnMode", "category", [] { G::gameType = GT::Learn; }, "btnCategory3", "learn",
       [] { EXPECT_EQ(G::selectedCategory, 3); }},
      {"CategoryBackKeepsCategory", "category", [] { G::selectedCategory = 2; }, "btnBack", "start",
       [] { EXPECT_EQ(G::selectedCategory, 2); }},
      {"LearnBack", "learn", Nothing, "btnBack", "category", Nothing},
      {"StatsPlayOnCategoryOne", "stats", Nothing, "btnPlay", "play", [] { EXPECT_EQ(G::selectedCategory, 1); }},
      {"StatsPlayOnLastPick", "stats", [] { G::selectedCategory = 3; }, "btnPlay", "play",
       [] { EXPECT_EQ(G::selectedCategory, 3); }},
      {"StatsHome", "stats", Nothing, "btnHome", "start", Nothing},
      {"SettingsBack", "settings", Nothing, "btnBack", "start", Nothing},
      {"RateYes", "rate", Nothing, "btnYes", "start", Nothing},
      {"RateMaybe", "rate", Nothing, "btnMaybe", "start", Nothing},
      {"RateNo", "rate", Nothing, "btnNo", "start", Nothing},
      {"QuitNo", "quit", Nothing, "btnNo", "start", Nothing},
      {"QuitOtherAppsStays", "quit", Nothing, "btnOtherApps", "quit", Nothing},
      {"QuitNotNowStays", "quit", Nothing, "btnNotNow", "quit", Nothing},
  };
}

class NavigationMapTest : public NavigationTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(NavigationMapTest, ActionLeadsToScene) {
  const ClickCase& c = GetParam();
  auto h = Boot(c.from);
  // Runs once the scene is up, so the row's state is what the click handler finds. In
  // CategoryInPlayMode the game type is set to Play, then btnCategory2 picks category 2 and leads
  // to "play".
  c.before();
  ASSERT_TRUE(h->Click(c.button));
  // Links out stand behind the grown-up gate; past it they lead where they always did.
  if (engine::GrownUpGate::IsOpen()) {
    ASSERT_TRUE(h->SolveGate());
  }
  EXPECT_EQ(h->SceneName(), c.expectedScene);
  c.check();
  // Checked for every row, which is why the Yes button of the quit screen has a test of its own.
  EXPECT_FALSE(engine::Platform::QuitRequested());
}

// The rows are built while the tests are being registered, before any SetUp. Changes to the
// globals therefore belong inside the lambdas, or ResetState would wipe them.
INSTANTIATE_TEST_SUITE_P(Screens, NavigationMapTest, ::testing::ValuesIn(ClickCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(NavigationTest, QuitYesEndsTheApplication) {
  auto h = Boot("quit");
  ASSERT_TRUE(h->Click("btnYes"));
  EXPECT_TRUE(engine::Platform::QuitRequested());
}

struct BackKeyCase {
  const char* from;
  const char* expectedScene;
};

class BackKeyTest : public NavigationTest, public ::testing::WithParamInterface<BackKeyCase> {};

// No vocabulary is loaded and no button is pressed: the scene is opened directly, so the outcome
// depends on the scene and the key alone.
TEST_P(BackKeyTest, BackKeyFollowsTheMap) {
  auto h = Boot(GetParam().from);
  h->Key(engine::Key::Escape);
  EXPECT_EQ(h->SceneName(), GetParam().expectedScene);
  // The back key on the home screen asks; it never ends the app by itself.
  EXPECT_FALSE(engine::Platform::QuitRequested());
}

// The start scene serves as the test name, so each scene can appear only once. A second row for
// the same scene would repeat the name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackKeyCase{"start", "quit"}, BackKeyCase{"category", "start"},
                                           BackKeyCase{"learn", "category"}, BackKeyCase{"settings", "start"},
                                           BackKeyCase{"stats", "start"}, BackKeyCase{"play", "category"},
                                           BackKeyCase{"playResult", "playResult"},
                                           BackKeyCase{"playReview", "playReview"}, BackKeyCase{"rate", "rate"},
                                           BackKeyCase{"quit", "quit"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST_F(NavigationTest, BackKeyHeldOverManyFramesSwitchesOnce) {
  auto h = Boot("category");
  // The switch happens while the key is still down. On "start" Escape leads to "quit", so a held
  // key taken for a new press would carry on to there.
  h->Hold(engine::Key::Escape, 12);
  // One switch to the home screen; the held key does not go on to the quit prompt.
  EXPECT_EQ(h->SceneName(), "start");
}

TEST_F(NavigationTest, BackKeyOnPlayWaitsForTheMasteredPanel) {
  auto h = Boot("play");
  // The pointer belongs to the play scene and is good only until the last Escape leaves it.
  engine::Widget* panel = engine::SceneManager::ActiveScene()->Root().FindChild("panelMastered");
  panel->Show();
  h->Key(engine::Key::Escape);
  // A second press shows that the first one has not loosened the block.
  h->Key(engine::Key::Escape);
  // ASSERT rather than EXPECT: if the scene had changed, the panel would be gone and Hide below
  // would use a dead pointer.
  ASSERT_EQ(h->SceneName(), "play");
  panel->Hide();
  h->Key(engine::Key::Escape);
  EXPECT_EQ(h->SceneName(), "category");
}

TEST_F(NavigationTest, LeavingLearnOrPlayByTheBackKeyShowsTheInterstitialFirst) {
  const std::string opened = "HandleInterstitialOpened event received";
  for (const char* scene : {"learn", "play"}) {
    SCOPED_TRACE(scene);
    // The harness of the previous pass has ended with its loop body, so the state is reset with no
    // scene running and "play" starts as fresh as "learn" did.
    GlobalsManager::ResetState();
    auto h = Boot("start");  // carries the ad display
    // The ad needs its load time before it can be shown, and the extra 0.05 s keeps the wait clear
    // of the exact limit.
    h->Wait(ads::kLoadSeconds + 0.05);
    // Goes to the scene directly instead of through the buttons. The load is only a request, so
    // the frame below is needed before the name can be checked.
    engine::SceneManager::LoadScene(scene);
    h->Frames(1);
    ASSERT_EQ(h->SceneName(), scene);
    // Throws away what start-up and ad loading logged, so the comparisons below see only the lines
    // caused by the key.
    engine::Log::TakeLines();
    if (std::string(scene) == "play") {
      // Not while the mastered panel is up: no ad and no switch.
      engine::Widget* panel = engine::SceneManager::ActiveScene()->Root().FindChild("panelMastered");
      panel->Show();
      h->Key(engine::Key::Escape);
      EXPECT_EQ(h->SceneName(), "play");
      // Taking the lines empties the log as well, so the count starts from nothing again for the
      // press that does leave.
      EXPECT_TRUE(engine::Log::TakeLines().empty());
      panel->Hide();
    }
    h->Key(engine::Key::Escape);
    EXPECT_EQ(h->SceneName(), "category");
    // The whole list is compared, so a second ad or any other logged line would fail the test too.
    EXPECT_EQ(engine::Log::TakeLines(), std::vector<std::string>{opened});
    EXPECT_TRUE(h->Visible("panelInterstitial")) << "kept over the category screen";
  }
}

// One harness serves all the rows, so each load starts from the scene the row before it ended on.
TEST_F(NavigationTest, LoadOperationsRequestTheirScenes) {
  struct Load {
    // A plain function pointer is enough, as the load operations are called without an object.
    void (*load)();
    const char* scene;
  };
  // LoadStartScene and LoadHomeScene both lead to "start". The quit row comes last, when
  // "settings" is showing, so returning to the scene the test began with is a real switch.
  const Load loads[] = {{GlobalsManager::LoadStartScene, "start"},   {GlobalsManager::LoadHomeScene, "start"},
                        {GlobalsManager::LoadCategoryScene, "category"}, {GlobalsManager::LoadLearnScene, "learn"},
                        {GlobalsManager::LoadPlayScene, "play"},     {GlobalsManager::LoadPlayReviewScene, "playReview"},
                        {GlobalsManager::LoadStatsScene, "stats"},   {GlobalsManager::LoadSettingsScene, "settings"},
                        {GlobalsManager::LoadQuitScene, "quit"}};
  auto h = Boot("quit");
  for (const Load& l : loads) {
    l.load();
    // Only a request: the scene is still the old one until the frame ends.
    EXPECT_NE(h->SceneName(), "") << l.scene;
    h->Frames(1);
    EXPECT_EQ(h->SceneName(), l.scene);
  }
}

}  // namespace
