// Landscape layouts: the canvas a screen gets, a landscape layout read beside
// the portrait one, and a live scene re-laid on a turn without losing what
// code did to it.

#include <gtest/gtest.h>

#include "engine/Layout.hpp"
#include "engine/SceneManager.hpp"
#include "engine/ScreenShape.hpp"
#include "support/SceneHarness.hpp"

namespace {

using engine::Orientation;
using testing_support::SceneHarness;
const std::string kLayouts = std::string(KIDWORDS_TEST_DATA_DIR) + "/layouts/landscape";

struct ScreenCase {
  float w, h;
  bool sceneHasLandscape;
  engine::CanvasShape expected;
};

// The shorter side becomes 1080 and the longer one follows the screen's ratio: 844 / 390 * 1080 =
// 2337.23. In portrait the height does not go below 1920: 820 by 1180 would give 1554.15 and gets
// 1920. Landscape has no such floor, so 1180 by 820 keeps a width of 1554.15. An empty screen
// falls back to 1080 by 1920.
TEST(CanvasForScreenTest, ShorterSideIs1080AndLandscapeOnlyWhereTheSceneHasIt) {
  const ScreenCase cases[] = {
      {390, 844, true, {1080, 2337.23f, Orientation::Portrait}},       // tall phone: taller canvas
      {820, 1180, true, {1080, 1920, Orientation::Portrait}},          // tablet: bars at the sides
      {1280, 720, true, {1920, 1080, Orientation::Landscape}},
      {1180, 820, true, {1554.15f, 1080, Orientation::Landscape}},     // wider canvas, no bars
      {1024, 768, true, {1440, 1080, Orientation::Landscape}},         // 4:3: bars above and below
      {844, 390, true, {2337.23f, 1080, Orientation::Landscape}},      // phone turned
      {1280, 720, false, {1080, 1920, Orientation::Portrait}},         // no landscape layout
      {800, 800, true, {1080, 1920, Orientation::Portrait}},           // square is not landscape
      {0, 0, true, {1080, 1920, Orientation::Portrait}},
  };
  for (const ScreenCase& c : cases) {
    engine::CanvasShape s = engine::CanvasForScreen(c.w, c.h, c.sceneHasLandscape);
    // The table gives widths and heights to two decimals, hence the tolerance.
    EXPECT_NEAR(s.width, c.expected.width, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(s.height, c.expected.height, 0.01) << c.w << "x" << c.h;
    EXPECT_EQ(s.orientation, c.expected.orientation) << c.w << "x" << c.h;
  }
}

// The widget is looked up in the active scene at each call, so this also works after a scene
// switch. A missing widget fails the test but returns an empty rect, so the caller can go on
// without a null pointer.
engine::Rect RectOf(const std::string& path) {
  engine::Widget& root = engine::SceneManager::ActiveScene()->Root();
  engine::Widget* w = root.FindChild(path);
  EXPECT_NE(w, nullptr) << path;
  return w ? w->CanvasRect() : engine::Rect{};
}

// The widget pointers are taken once and used across the turns, which holds only because a turn
// changes the live widgets in place and does not rebuild the scene.
TEST(LandscapeLayoutTest, ATurnReLaysTheLiveSceneAndATurnBackRestoresIt) {
  SceneHarness h("turning", kLayouts);
  engine::Widget& root = engine::SceneManager::ActiveScene()->Root();
  engine::Widget* title = root.FindChild("txtTitle");
  engine::Widget* list = root.FindChild("panelList");
  // Two widgets are called imgPicture, so this one is reached through its parent panel.
  engine::Widget* picture = root.FindChild("panelCard")->FindChild("imgPicture");
  const engine::Rect portraitCard = RectOf("panelCard");
  // Code sets the list's height (rows) and the title's text: neither is the
  // landscape layout's business, so both survive every turn.
  list->rect.sizeDelta = {0, 900};
  title->text->text = "Set in code";

  // This screen gets a canvas of 1920 by 1080, and the numbers below are in canvas units, not
  // screen pixels.
  engine::SceneManager::SetScreenSize(1280, 720);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->CurrentOrientation(), Orientation::Landscape);
  engine::Rect card = RectOf("panelCard");
  // A quarter of 1920 is 480. With a width of 800 the card reaches from 80 to 880 and stays within
  // the left half.
  EXPECT_NEAR(card.x + card.w / 2, 1920 * 0.25f, 0.01) << "centred in the left half";
  EXPECT_NEAR(card.y + card.h / 2, 540, 0.01);
  EXPECT_NEAR(card.w, 800, 0.01);
  EXPECT_NEAR(picture->CanvasRect().w, 700, 0.01) << "a child named by its path";
  EXPECT_NEAR(title->text->fontSize, 60, 0.01);
  EXPECT_NEAR(list->CanvasRect().h, 900, 0.01) << "the height code set is kept";
  EXPECT_NEAR(list->CanvasRect().x, 960, 0.01) << "the right half";
  engine::Widget* other = root.FindChild("panelOther")->FindChild("imgPicture");
  EXPECT_NEAR(other->CanvasRect().w, 100, 0.01) << "the other imgPicture is not touched";

  // Code moves the card while in landscape: that is where it is on the next
  // landscape turn, and portrait gets its own values back.
  engine::SceneManager::ActiveScene()->Root().FindChild("panelCard")->rect.anchoredPosition = {30, 40};
  engine::SceneManager::SetScreenSize(390, 844);
  EXPECT_EQ(engine::SceneManager::ActiveScene()->CurrentOrientation(), Orientation::Portrait);
  engine::Rect back = RectOf("panelCard");
  // Portrait values are remembered separately: the {30, 40} set in landscape must not shift the
  // card here.
  EXPECT_NEAR(back.x, portraitCard.x, 0.01);
  EXPECT_NEAR(back.w, portraitCard.w, 0.01);
  EXPECT_NEAR(title->text->fontSize, 80, 0.01);
  EXPECT_EQ(title->text->text, "Set in code");
  EXPECT_NEAR(list->CanvasRect().h, 900, 0.01);
  engine::SceneManager::SetScreenSize(1280, 720);
  // Half the card's width of 800 is 400, so x + 400 is its centre. It lies 30 to the right of 480,
  // at 510: the position set by code came back, not the one from the layout file.
  EXPECT_NEAR(RectOf("panelCard").x + 400, 1920 * 0.25f + 30, 0.01);
}

TEST(LandscapeLayoutTest, TheNextSceneIsLaidOutForTheScreenAndOneWithoutLandscapeStaysPortrait) {
  SceneHarness h("upright", kLayouts);
  engine::SceneManager::SetScreenSize(1280, 720);
  // The upright scene has no landscape layout, so the wide screen changes neither the orientation
  // nor the canvas height.
  EXPECT_EQ(engine::SceneManager::Canvas().orientation, Orientation::Portrait);
  EXPECT_NEAR(engine::SceneManager::Canvas().height, 1920, 0.01) << "letterboxed, not squeezed";

  engine::SceneManager::LoadScene("turning");
  // Loading only requests the switch; a frame has to run before the new scene and its canvas can
  // be checked.
  h.Frames(1);
  EXPECT_EQ(engine::SceneManager::Canvas().orientation, Orientation::Landscape);
  EXPECT_NEAR(RectOf("panelCard").w, 800, 0.01) << "built in landscape";

  engine::SceneManager::LoadScene("upright");
  h.Frames(1);
  EXPECT_NEAR(engine::SceneManager::Canvas().width, 1080, 0.01);
  // 960 - 200 - 300 puts the card at 460, measured on the portrait canvas although the screen is
  // still 1280 by 720.
  EXPECT_NEAR(RectOf("panelCard").y, 1920 / 2 - 200 - 300, 0.01);
}

struct BadLandscape {
  const char* name;
  const char* text;
  // Empty where the error concerns the whole file and not one widget.
  const char* widget;
  // A fragment that must occur in the message, so the rest of the wording can change freely.
  const char* says;
};

class BadLandscapeTest : public ::testing::TestWithParam<BadLandscape> {};

TEST_P(BadLandscapeTest, IsRejectedNamingFileAndWidget) {
  const BadLandscape& c = GetParam();
  // Each case loads a fresh scene, because the landscape text is applied to the scene passed in.
  auto scene = engine::LoadLayoutFile("turning", kLayouts + "/turning.json");
  try {
    // The text comes from the case itself; the last argument is the name that the error message
    // has to repeat.
    engine::LoadLandscapeText(*scene, c.text, "layouts/bad.landscape.json");
    FAIL() << c.name << ": accepted";
  } catch (const engine::LayoutError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("layouts/bad.landscape.json"), std::string::npos) << message;
    EXPECT_EQ(e.WidgetName(), c.widget) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

// The ambiguous name must be answered with a message that mentions panelCard, one of the places
// where imgPicture occurs. The duplicate case writes one widget in two ways, by name and by path,
// so comparing the JSON keys alone would not find it. The case names become test names and must
// therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLandscapeTest,
    ::testing::Values(
        BadLandscape{"notJson", "{", "", "not valid JSON"},
        BadLandscape{"noWidgets", R"j({"comment": "x"})j", "", "\"widgets\""},
        BadLandscape{"unknownTopField", R"j({"widgets": {}, "root": {}})j", "", "unknown field \"root\""},
        BadLandscape{"unknownWidget", R"j({"widgets": {"btnGhost": {"rect": {"pos": [0, 0]}}}})j", "btnGhost", "names no widget"},
        BadLandscape{"ambiguousName", R"j({"widgets": {"imgPicture": {"rect": {"pos": [0, 0]}}}})j", "imgPicture", "panelCard"},
        BadLandscape{"givenTwice", R"j({"widgets": {"panelCard": {}, "Canvas/panelCard": {}}})j", "panelCard", "given twice"},
        BadLandscape{"pictureChange", R"j({"widgets": {"panelCard": {"picture": "ui/card"}}})j", "panelCard", "cannot change with the orientation"},
        BadLandscape{"bindingChange", R"j({"widgets": {"panelCard": {"onClick": "X"}}})j", "panelCard", "cannot change"},
        BadLandscape{"unknownRectField", R"j({"widgets": {"panelCard": {"rect": {"left": 3}}}})j", "panelCard", "rect.left"},
        BadLandscape{"badVector", R"j({"widgets": {"panelCard": {"rect": {"pos": [1]}}}})j", "panelCard", "two numbers"},
        BadLandscape{"fontSizeOnPanel", R"j({"widgets": {"panelCard": {"fontSize": 40}}})j", "panelCard", "text widget"},
        BadLandscape{"zeroFontSize", R"j({"widgets": {"txtTitle": {"fontSize": 0}}})j", "txtTitle", "positive"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
