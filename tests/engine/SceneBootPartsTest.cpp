// The first scene opened in parts (a browser runs each part as a task of its
// own): nothing of the new scene is seen before its last part, that part
// leaves it exactly as a boot in one piece does, and a part that fails leaves
// nothing behind for the next boot.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AppBoot.hpp"
#include "engine/Layout.hpp"
#include "engine/Prefs.hpp"
#include "engine/ProbeBehaviours.hpp"
#include "engine/SceneManager.hpp"
#include "support/SceneHarness.hpp"

namespace {

using engine::SceneManager;
using testing_support::SceneHarness;

const std::string kData = std::string(KIDWORDS_TEST_DATA_DIR) + "/layouts";

// Parts until the scene is open; `between` runs after every part but the last.
template <typename Between>
int BootInParts(const std::string& scene, Between between) {
  int parts = 1;
  for (; !SceneManager::BootPart(scene); ++parts) between();
  return parts;
}
int BootInParts(const std::string& scene) {
  return BootInParts(scene, [] {});
}

TEST(SceneBootPartsTest, TheOldSceneRunsUntilTheLastPartWhichWakesTheNewOneAsBootDoes) {
  SceneHarness h("second", kData + "/engine");
  probe::Events().clear();
  const int parts = BootInParts("first", [&] {
    EXPECT_EQ(h.SceneName(), "second");
    EXPECT_TRUE(probe::Events().empty()) << "a behaviour of the new scene woke before its last part";
  });
  EXPECT_GE(parts, 3) << "the layout's parse, its build and the scene's wake-up share a part";
  EXPECT_EQ(h.SceneName(), "first");
  EXPECT_EQ(probe::Events(), (std::vector<std::string>{"A.Awake", "B.Awake", "A.Start", "B.Start"}));
  // A switch asked for while the scene set up waits for the next frame, as after Boot.
  BootInParts("third");
  EXPECT_EQ(h.SceneName(), "third");
  EXPECT_TRUE(SceneManager::HasPendingSwitch());
  h.Frames(1);
  EXPECT_EQ(h.SceneName(), "second");
}

TEST(SceneBootPartsTest, TheLandscapeLayoutIsInTheSceneWhenItOpens) {
  SceneHarness h("upright", kData + "/landscape");
  SceneManager::SetScreenSize(1280, 720);
  BootInParts("turning");
  ASSERT_EQ(h.SceneName(), "turning");
  EXPECT_EQ(SceneManager::Canvas().orientation, engine::Orientation::Landscape);
  EXPECT_NEAR(SceneManager::ActiveScene()->Root().FindChild("panelCard")->CanvasRect().w, 800, 0.01);
}

struct BadBoot {
  const char* scene;
  const char* message;  // a part of the error's text
};

class SceneBootPartsErrorTest : public ::testing::TestWithParam<BadBoot> {};

// The failing part throws as Boot would; the scene before stays, nothing of
// the broken one woke, and the next boot, of any scene, starts from its first
// part.
TEST_P(SceneBootPartsErrorTest, APartThatFailsLeavesTheOldSceneAndTheNextBootStartsOver) {
  const BadBoot& c = GetParam();
  SceneHarness h("plain", kData + "/bootparts");
  const int wholeBoot = BootInParts("plain");
  for (int attempt = 0; attempt < 2; ++attempt) {
    probe::Events().clear();
    try {
      BootInParts(c.scene);
      FAIL() << c.scene << " opened";
    } catch (const engine::LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(h.SceneName(), "plain");
    EXPECT_TRUE(probe::Events().empty()) << "a behaviour of the broken scene woke";
  }
  probe::Events().clear();
  EXPECT_EQ(BootInParts("plain"), wholeBoot);
  EXPECT_EQ(probe::Events(), (std::vector<std::string>{"A.Awake", "A.Start"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneBootPartsErrorTest,
                         ::testing::Values(BadBoot{"nowhere", "nowhere.json"},        // read
                                           BadBoot{"unbuildable", "\"colour\""},      // build
                                           BadBoot{"badturn", "objMissing"}),         // landscape
                         [](const auto& info) { return std::string(info.param.scene); });

// The first scene's writes (a first start's version, the run counter) reach
// the store in one batch: open from the first part, closed after the last or
// after a part that fails, never left open.
class BatchCounter final : public engine::PrefsStore {
 public:
  std::optional<engine::PrefValue> Get(const std::string&) override { return std::nullopt; }
  void Set(const std::string&, const engine::PrefValue&) override {}
  void Delete(const std::string&) override {}
  void DeleteAll() override {}
  void BeginBatch() override { ++open; }
  void EndBatch() override { --open; }
  int open = 0;
};

TEST(SceneBootPartsTest, TheFirstScenesWritesAreOneBatchClosedAfterTheLastPartOrAFailure) {
  SceneHarness h("plain", kData + "/bootparts");
  auto store = std::make_unique<BatchCounter>();
  BatchCounter& counter = *store;
  engine::Prefs::Install(std::move(store));
  app::AppOptions options;
  options.startScene = "plain";
  while (!app::BootFirstScenePart(options)) EXPECT_EQ(counter.open, 1);
  EXPECT_EQ(counter.open, 0);
  options.startScene = "unbuildable";
  EXPECT_THROW(
      while (!app::BootFirstScenePart(options)) EXPECT_EQ(counter.open, 1), engine::LayoutError);
  EXPECT_EQ(counter.open, 0);
  options.startScene = "plain";
  while (!app::BootFirstScenePart(options)) EXPECT_EQ(counter.open, 1);
  EXPECT_EQ(counter.open, 0);
  engine::Prefs::Install(nullptr);
}

}  // namespace
