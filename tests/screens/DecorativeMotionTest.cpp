// The two decorative motion components, on a scene of their own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/SceneHarness.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::SceneHarness;

// Drives two key-controlled behaviours for exact frame counts and compares the resulting world
// positions and rotation with computed ones. The layout is written once per process, into a folder
// named after the process id, so test processes running side by side do not share it. The fixture
// boots a new scene from that folder for each test and looks widgets up in the active scene.
std::string MotionLayouts() {
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("kidwords-motion-layouts-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::ofstream(d / "motion.json") << R"({"root":{"name":"Canvas","children":[
      {"name":"mover","rect":{"pos":[300,200]},"behaviours":[{"type":"move"}]},
      {"name":"turner","rect":{"pos":[-200,-400]},"behaviours":[{"type":"rotate"}]}]}})";
    return d.string();
  }();
  return dir;
}

class DecorativeMotionTest : public ::testing::Test {
 protected:
  void SetUp() override { h = std::make_unique<SceneHarness>("motion", MotionLayouts()); }
  engine::Widget& W(const char* name) { return *engine::SceneManager::ActiveScene()->Root().FindChild(name); }
  std::unique_ptr<SceneHarness> h;
};

TEST_F(DecorativeMotionTest, MoveStartsAtTheOriginAndSlidesLeftWhileAIsHeld) {
  // The layout puts this widget at 300,200, so reading zero shows that the behaviour replaces the
  // placement.
  engine::Vec3 p = W("mover").WorldPosition();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  h->Hold(engine::Key::A, 10);
  // Ten held frames at 0.1 world units each give -1.0.
  EXPECT_NEAR(W("mover").WorldPosition().x, -1.0, 1e-4);
  h->Frames(20);  // released: it stops at once
  EXPECT_NEAR(W("mover").WorldPosition().x, -1.0, 1e-4);
  EXPECT_NEAR(W("mover").WorldPosition().y, 0, 1e-4);
  // The other key does nothing to it.
  h->Hold(engine::Key::Space, 5);
  EXPECT_NEAR(W("mover").WorldPosition().x, -1.0, 1e-4);
}

TEST_F(DecorativeMotionTest, RotateTurnsInItsOwnFrameAndSlidesWhileSpaceIsHeld) {
  const engine::Vec3 start = W("turner").WorldPosition();
  // 100 layout units make one world unit, so -200 reads as -2.0.
  EXPECT_NEAR(start.x, -2.0, 1e-4);  // rotate leaves the layout's placement alone
  h->Frames(10);
  EXPECT_EQ(W("turner").Rotation(), engine::Quat{});
  h->Hold(engine::Key::Space, 90);
  EXPECT_NEAR(W("turner").WorldPosition().x, start.x - 9.0, 1e-3);
  EXPECT_NEAR(W("turner").WorldPosition().y, start.y, 1e-4);
  // Ninety small turns multiplied on the right, each about the axes as already turned. Turns about
  // x and y do not commute, so a single turn by 90,90,0 would not match.
  engine::Quat expected;
  for (int i = 0; i < 90; ++i) expected = expected * engine::Quat::FromEuler({1, 1, 0});
  const engine::Quat q = W("turner").Rotation();
  EXPECT_NEAR(q.w, expected.w, 1e-4);
  EXPECT_NEAR(q.x, expected.x, 1e-4);
  EXPECT_NEAR(q.y, expected.y, 1e-4);
  EXPECT_NEAR(q.z, expected.z, 1e-4);
  // The key A moves only the other object.
  h->Hold(engine::Key::A, 3);
  EXPECT_NEAR(W("turner").WorldPosition().x, start.x - 9.0, 1e-3);
}

}  // namespace
