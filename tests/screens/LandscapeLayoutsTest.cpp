// The landscape layouts of the screens, as the child sees them on a tablet,
// a laptop and a turned phone: everything on the screen and no button over
// another. Every scene with a landscape layout is checked, so a new one is
// covered by adding its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "ads/BannerView.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

using testing_support::SceneHarness;

// The scene name is the file name with the suffix cut off, so "play.landscape.json" gives "play".
// The iterator throws if the layouts folder is missing, and it promises no order, so the scenes
// may be checked in a different order on another machine.
std::vector<std::string> ScenesWithLandscape() {
  std::vector<std::string> scenes;
  const std::string suffix = ".landscape.json";
  for (const auto& e : std::filesystem::directory_iterator(std::string(KIDWORDS_SOURCE_ASSETS_DIR) + "/layouts")) {
    std::string name = e.path().filename().string();
    // The strict comparison skips a file called just ".landscape.json", which would give an empty
    // scene name.
    if (name.size() > suffix.size() && name.ends_with(suffix)) scenes.push_back(name.substr(0, name.size() - suffix.size()));
  }
  return scenes;
}

// Half a unit of slack on each side absorbs float rounding: against a canvas 1024 wide, a right
// edge at 1024.4 passes and one at 1024.6 fails.
bool Inside(const engine::Rect& r, const engine::Rect& outer) {
  const float e = 0.5f;
  return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.w <= outer.x + outer.w + e && r.y + r.h <= outer.y + outer.h + e;
}

// The comparisons are strict, so buttons that only share an edge do not count: with one from x 0
// to 100 and the next starting at 100, 100 < 100 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The walk starts at the parent, so the scroll view itself is still checked against the canvas.
// Only its contents are exempt, as they may run past the edge.
bool InsideScrollView(const engine::Widget& w) {
  for (const engine::Widget* p = w.Parent(); p; p = p->Parent()) {
    if (p->scroll) return true;
  }
  return false;
}

bool IsAncestor(const engine::Widget& a, const engine::Widget& b) {
  for (const engine::Widget* p = b.Parent(); p; p = p->Parent()) {
    if (p == &a) return true;
  }
  return false;
}

// Screens that show the banner at the bottom: nothing of theirs may lie under it.
bool ShowsBanner(const std::string& scene) {
  // This list is kept by hand: a new scene with a banner has to be added here, or its bottom strip
  // goes unchecked.
  for (const char* s : {"category", "playReview", "rate", "settings", "stats"}) {
    if (scene == s) return true;
  }
  return false;
}

struct Screen {
  float w, h;
};

TEST(LandscapeLayoutsTest, EveryWidgetOnTheScreenNoButtonOverAnotherAndTheBannerStripFree) {
  const std::vector<std::string> scenes = ScenesWithLandscape();
  ASSERT_FALSE(scenes.empty());
  // 4:3 tablet (the narrowest landscape canvas), 1180 x 820, 16:9, a turned phone.
  const Screen screens[] = {{1024, 768}, {1180, 820}, {1280, 720}, {844, 390}};
  for (const std::string& scene : scenes) {
    for (const Screen& s : screens) {
      // The globals outlive a harness, so each pair of scene and size starts from fresh state. The
      // words and the category must be in place before the harness brings the scene up.
      GlobalsManager::ResetState();
      GlobalsManager::InitVocabulary();
      GlobalsManager::selectedCategory = 1;
      SceneHarness h(scene);
      engine::SceneManager::SetScreenSize(s.w, s.h);
      h.Frames(2);
      const std::string where = scene + " at " + std::to_string(int(s.w)) + "x" + std::to_string(int(s.h));
      // ASSERT ends the whole test here, since the checks below mean nothing on a portrait canvas.
      // The EXPECTs further down go on, so one run lists the faults of every scene.
      ASSERT_EQ(engine::SceneManager::Canvas().orientation, engine::Orientation::Landscape) << where;
      const engine::Rect canvas{0, 0, engine::SceneManager::Canvas().width, engine::SceneManager::Canvas().height};
      engine::Widget& root = engine::SceneManager::ActiveScene()->Root();
      std::vector<engine::Widget*> buttons;
      root.Visit([&](engine::Widget& w) {
        if (&w == &root || !w.ActiveInHierarchy() || InsideScrollView(w)) return;
        const engine::Rect r = w.CanvasRect();
        if (r.w <= 0 || r.h <= 0) return;
        EXPECT_TRUE(Inside(r, canvas)) << where << ": " << w.Name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // Backgrounds and overlays that fill the height may reach behind the banner. On a canvas
        // 720 high, anything 719 or taller counts as full.
        const bool fullScreen = r.h >= canvas.h - 1;
        if (ShowsBanner(scene) && !fullScreen) {
          EXPECT_LE(r.y + r.h, canvas.h - ads::BannerView::kHeight) << where << ": " << w.Name() << " lies under the banner";
        }
        if (w.button) buttons.push_back(&w);
      });
      for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          // A button nested in another lies over it by design. Starting j at i + 1 tests each pair
          // once and never a button against itself.
          if (IsAncestor(*buttons[i], *buttons[j]) || IsAncestor(*buttons[j], *buttons[i])) continue;
          EXPECT_FALSE(Overlap(buttons[i]->CanvasRect(), buttons[j]->CanvasRect()))
              << where << ": " << buttons[i]->Name() << " and " << buttons[j]->Name() << " overlap";
        }
      }
    }
  }
}

}  // namespace
