#include "engine/sdl/PointerInput.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// Regions as the renderer records them, built by hand: widgets exist only so
// the input has something to point at.
class SdlPointerInput : public ::testing::Test {
 protected:
  Widget* Add(const std::string& name, WidgetKind kind, Rect r, HitRegion::Kind region) {
    auto& w = root.AddChild(std::make_unique<Widget>(name, kind));
    if (kind == WidgetKind::Button) w.button = std::make_unique<ButtonComponent>();
    regions.push_back({region, &w, Affine{}, r, {0, 0, 1080, 1920}});
    input.SetRegions(&regions);
    return &w;
  }
  void Tap(Vec2 p) {
    input.Press(p);
    input.Release(p);
  }
  Widget root{"Canvas", WidgetKind::Panel};
  std::vector<HitRegion> regions;
  PointerInput input;
};

TEST_F(SdlPointerInput, PressAndReleaseOnTheSameButtonIsATap) {
  Widget* play = Add("btnPlay", WidgetKind::Button, {100, 100, 200, 100}, HitRegion::Kind::Button);
  Widget* stats = Add("btnStats", WidgetKind::Button, {100, 300, 200, 100}, HitRegion::Kind::Button);
  Tap({150, 150});
  EXPECT_EQ(input.TakeClicks(), std::vector<Widget*>{play});
  EXPECT_TRUE(input.TakeClicks().empty());

  // Slid off onto another button: nothing.
  input.Press({150, 150});
  EXPECT_EQ(input.Pressed(), play);
  input.Move({150, 350});
  EXPECT_EQ(input.Pressed(), nullptr);  // no longer drawn pressed
  input.Release({150, 350});
  EXPECT_TRUE(input.TakeClicks().empty());
  (void)stats;

  // Slid off and back: still a tap.
  input.Press({150, 150});
  input.Move({600, 600});
  input.Move({160, 160});
  input.Release({160, 160});
  EXPECT_EQ(input.TakeClicks().size(), 1u);
}

TEST_F(SdlPointerInput, TopmostButtonTakesTheTapAndModalLayersBlock) {
  Add("btnUnder", WidgetKind::Button, {0, 0, 1080, 400}, HitRegion::Kind::Button);
  Widget* over = Add("btnBanner", WidgetKind::Button, {0, 300, 1080, 100}, HitRegion::Kind::Button);
  Tap({500, 350});
  EXPECT_EQ(input.TakeClicks(), std::vector<Widget*>{over});

  // A full-screen layer drawn above: taps stop there, but its own close
  // button (drawn after it) still works.
  Add("panelModal", WidgetKind::Image, {0, 0, 1080, 1920}, HitRegion::Kind::Blocker);
  Widget* close = Add("btnClose", WidgetKind::Button, {900, 100, 100, 100}, HitRegion::Kind::Button);
  Tap({500, 350});
  EXPECT_TRUE(input.TakeClicks().empty());
  Tap({950, 150});
  EXPECT_EQ(input.TakeClicks(), std::vector<Widget*>{close});
}

TEST_F(SdlPointerInput, DisabledButtonSwallowsTheTap) {
  Add("btnUnder", WidgetKind::Button, {0, 0, 400, 400}, HitRegion::Kind::Button);
  Widget* off = Add("btnOff", WidgetKind::Button, {0, 0, 400, 400}, HitRegion::Kind::Button);
  off->button->interactable = false;
  Tap({100, 100});
  EXPECT_TRUE(input.TakeClicks().empty());
  EXPECT_EQ(input.Pressed(), nullptr);
}

TEST_F(SdlPointerInput, HiddenRegionsAndClipsAreNotHit) {
  Widget* row = Add("btnRow", WidgetKind::Button, {0, 500, 400, 100}, HitRegion::Kind::Button);
  regions.back().clip = {0, 0, 1080, 520};  // scrolled mostly out of its view
  Tap({100, 550});
  EXPECT_TRUE(input.TakeClicks().empty());
  Tap({100, 510});
  EXPECT_EQ(input.TakeClicks(), std::vector<Widget*>{row});
}

TEST_F(SdlPointerInput, ButtonGoneBeforeReleaseGivesNoTap) {
  Add("btnPlay", WidgetKind::Button, {100, 100, 200, 100}, HitRegion::Kind::Button);
  input.Press({150, 150});
  // The next frame no longer shows it (hidden, destroyed or a new scene).
  regions.clear();
  input.SetRegions(&regions);
  EXPECT_EQ(input.Pressed(), nullptr);
  input.Release({150, 150});
  EXPECT_TRUE(input.TakeClicks().empty());
}

TEST_F(SdlPointerInput, TapQueuedBeforeTheButtonWentAwayIsDropped) {
  Add("btnPlay", WidgetKind::Button, {100, 100, 200, 100}, HitRegion::Kind::Button);
  Tap({150, 150});
  regions.clear();
  input.SetRegions(&regions);
  EXPECT_TRUE(input.TakeClicks().empty());
}

class SdlPointerScroll : public SdlPointerInput {
 protected:
  // A 400 high view over 1000 high content: 600 to scroll.
  void SetUp() override {
    view = Add("scrollList", WidgetKind::Scroll, {0, 0, 1080, 400}, HitRegion::Kind::Scroll);
    view->rect.sizeDelta = {1080, 400};
    view->scroll = std::make_unique<ScrollComponent>();
    auto& content = view->AddChild(std::make_unique<Widget>("panelList", WidgetKind::Panel));
    content.rect.sizeDelta = {1080, 1000};
    view->scroll->content = &content;
    row = Add("btnRow", WidgetKind::Button, {0, 0, 1080, 100}, HitRegion::Kind::Button);
    // The row lives in the content, as in a real list.
    auto moved = root.RemoveChild(*row);
    row = &content.AddChild(std::move(moved));
    regions.back().widget = row;
  }
  Widget* view = nullptr;
  Widget* row = nullptr;
};

TEST_F(SdlPointerScroll, DragScrollsAndIsNotATap) {
  input.Press({500, 300});
  input.Move({500, 250});
  EXPECT_EQ(input.Pressed(), nullptr);
  input.Move({500, 100});
  EXPECT_FLOAT_EQ(view->scroll->offset, 200);  // content follows the finger up
  input.Release({500, 50});
  EXPECT_FLOAT_EQ(view->scroll->offset, 250);
  EXPECT_TRUE(input.TakeClicks().empty());
}

TEST_F(SdlPointerScroll, SmallWobbleIsStillATapAndScrollStaysInRange) {
  input.Press({500, 50});
  input.Move({505, 55});
  input.Release({505, 55});
  EXPECT_EQ(input.TakeClicks(), std::vector<Widget*>{row});
  EXPECT_FLOAT_EQ(view->scroll->offset, 0);

  input.Wheel({500, 200}, -100);  // far down
  EXPECT_FLOAT_EQ(view->scroll->offset, 600);
  input.Wheel({500, 200}, 1);
  EXPECT_FLOAT_EQ(view->scroll->offset, 600 - PointerInput::kWheelStep);
  input.Wheel({500, 1500}, 1);  // not over the list
  EXPECT_FLOAT_EQ(view->scroll->offset, 600 - PointerInput::kWheelStep);
  input.Press({500, 100});
  input.Move({500, 900});  // dragged far past the top
  EXPECT_FLOAT_EQ(view->scroll->offset, 0);
}

TEST_F(SdlPointerScroll, ScrollbarFollowsThePointer) {
  Widget* bar = Add("scrollbar", WidgetKind::Scrollbar, {1040, 0, 40, 400}, HitRegion::Kind::Scrollbar);
  bar->scrollbar = std::make_unique<ScrollbarComponent>();
  bar->scrollbar->view = view;
  input.Press({1060, 399.9f});  // the bottom end
  EXPECT_NEAR(view->scroll->offset, 600, 0.5f);
  input.Move({1060, 200});  // half way
  EXPECT_NEAR(view->scroll->offset, 300, 0.01f);
  input.Release({1060, 200});
  EXPECT_TRUE(input.TakeClicks().empty());
}

}  // namespace
}  // namespace engine::sdl
