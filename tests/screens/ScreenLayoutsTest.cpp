// Checks of the screen layouts as data: they load, carry the widget names
// the controllers look for, use type a child can read, and leave the strip
// at the bottom free on screens that show the banner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "ads/BannerView.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Math.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

using testing_support::SceneHarness;

/// Layout units (about 7 mm on a phone) between the banner and any button.
constexpr float kBannerButtonMargin = 110;

struct LayoutCase {
  const char* scene;
  bool banner;
  std::vector<std::string> names;
};

class ScreenLayoutsTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    GlobalsManager::ResetState();
    GlobalsManager::InitVocabulary();
  }
};

bool InsideButton(const engine::Widget& w) {
  for (const engine::Widget* p = &w; p; p = p->Parent()) {
    if (p->button) return true;
  }
  return false;
}

bool InsideScrollView(const engine::Widget& w) {
  for (const engine::Widget* p = w.Parent(); p; p = p->Parent()) {
    if (p->scroll) return true;
  }
  return false;
}

TEST_P(ScreenLayoutsTest, LoadsWithNamesReadableTypeAndBannerMargin) {
  const LayoutCase& c = GetParam();
  SceneHarness h(c.scene);
  engine::Widget& root = engine::SceneManager::ActiveScene()->Root();
  for (const std::string& name : c.names) EXPECT_NE(root.FindChild(name), nullptr) << c.scene << ": " << name;

  // The banner strip plus a little air; a button keeps a finger's width more,
  // so a child aiming at Home or Play cannot hit the ad under it.
  const float freeFrom = engine::kReferenceHeight - 170;
  const float buttonsFreeFrom = engine::kReferenceHeight - ads::BannerView::kHeight - kBannerButtonMargin;
  root.Visit([&](engine::Widget& w) {
    if (&w == &root) return;
    if (w.text && !w.text->text.empty()) {
      const float minimum = InsideButton(w) ? 60 : 44;
      EXPECT_GE(w.text->fontSize, minimum) << c.scene << ": " << w.Name();
    }
    if (!c.banner || !w.ActiveInHierarchy() || InsideScrollView(w)) return;
    const engine::Rect r = w.CanvasRect();
    const bool fullScreen = r.h >= engine::kReferenceHeight - 1;
    if (!fullScreen && r.h > 0) {
      EXPECT_LE(r.y + r.h, w.button ? buttonsFreeFrom : freeFrom) << c.scene << ": " << w.Name();
    }
  });
  EXPECT_LE(ads::BannerView::kHeight, 170);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayoutsTest,
    ::testing::Values(
        LayoutCase{"start", false,
                   {"imgBackground", "txtTotalPoints", "txtMessage", "btnLearn", "btnPlay", "btnStats", "btnSettings",
                    "btnRate", "btnShare", "btnQuit"}},
        LayoutCase{"category", true, {"txtTitle", "btnCategory1", "btnCategory2", "btnCategory3", "btnBack"}},
        LayoutCase{"learn", false,
                   {"btnNext", "btnPrev", "imgWord", "txtWord", "txtCurrentWordNo", "txtCategory", "btnBack"}},
        LayoutCase{"stats", true, {"panelWords", "scrollbar", "rowTemplate", "imgWord", "col1", "col6", "btnPlay",
                                   "btnHome"}},
        LayoutCase{"playReview", true, {"scrollbar", "rowTemplate", "btnPlay", "btnHome"}},
        LayoutCase{"settings", true,
                   {"btnWordSoundOn", "btnWordSoundOff", "btnSystemSoundOn", "btnSystemSoundOff", "panelInfo",
                    "txtMessage", "btnReset", "btnBack", "soundManager"}},
        LayoutCase{"rate", true, {"imgBackground", "btnYes", "btnMaybe", "btnNo"}},
        LayoutCase{"profiles", false, {"btnChild1", "imgChild1Avatar", "txtChild1Name", "btnChild8", "btnParents", "btnBack"}},
        LayoutCase{"parents", false,
                   {"txtChildName", "imgChildAvatar", "btnRename", "btnAvatar", "btnAddChild", "btnDeleteChild",
                    "btnExport", "btnImport", "txtStatus", "panelName", "panelAvatars", "panelConfirm", "btnBack"}},
        LayoutCase{"quit", false, {"imgBackground", "panelOther", "btnYes", "btnNo", "btnOtherApps", "btnNotNow"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
