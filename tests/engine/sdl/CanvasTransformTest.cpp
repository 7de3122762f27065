#include "engine/sdl/CanvasTransform.hpp"

#include <gtest/gtest.h>

#include "engine/Widget.hpp"

namespace engine::sdl {
namespace {

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST(SdlLetterbox, FitsTheCanvasKeepingItsAspect) {
  struct Case {
    float w, h;
    float scale, offsetX, offsetY;
  } cases[] = {
      {540, 960, 0.5f, 0, 0},        // the default portrait window: no bars
      {1920, 1080, 0.5625f, 656.25f, 0},  // landscape: bars left and right
      {1080, 2400, 1, 0, 240},       // a tall phone: bars above and below
      {2160, 3840, 2, 0, 0},         // high-DPI pixels of the default window
  };
  for (const auto& c : cases) {
    Letterbox l = Letterbox::Fit(1080, 1920, c.w, c.h);
    EXPECT_NEAR(l.scale, c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(l.offsetX, c.offsetX, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(l.offsetY, c.offsetY, 0.01f) << c.w << "x" << c.h;
    // A window point maps back to the canvas point drawn there.
    ExpectNear(l.ToCanvas(l.ToPixels().Apply({300, 700})), {300, 700});
  }
}

TEST(SdlLetterbox, ZeroSizedWindowDoesNotDivideByZero) {
  Letterbox l = Letterbox::Fit(1080, 1920, 0, 0);
  EXPECT_EQ(l.scale, 1);
}

class SdlLocalTransform : public ::testing::Test {
 protected:
  // A 200 x 100 widget centred on the canvas: canvas rect (440, 910, 200, 100).
  SdlLocalTransform() : root("Canvas", WidgetKind::Panel) {
    card = &root.AddChild(std::make_unique<Widget>("card", WidgetKind::Image));
    card->rect.sizeDelta = {200, 100};
  }
  Widget root;
  Widget* card;
};

TEST_F(SdlLocalTransform, UnscaledUnturnedWidgetIsLeftAlone) {
  Affine m = LocalTransform(*card);
  ExpectNear(m.Apply({12, 34}), {12, 34});
}

TEST_F(SdlLocalTransform, ScaleGrowsAboutThePivot) {
  card->localScale = {2, 2, 1};
  Affine m = LocalTransform(*card);
  ExpectNear(m.Apply({540, 960}), {540, 960});  // the centre pivot stays
  ExpectNear(m.Apply({440, 910}), {340, 860});  // the top-left corner moves out
  // A bottom-left pivot keeps that corner in place instead.
  card->rect.pivot = {0, 0};
  Rect r = card->CanvasRect();
  Affine corner = LocalTransform(*card);
  ExpectNear(corner.Apply({r.x, r.y + r.h}), {r.x, r.y + r.h});
  ExpectNear(corner.Apply({r.x + r.w, r.y}), {r.x + 2 * r.w, r.y - r.h});
}

TEST_F(SdlLocalTransform, TurnAboutZIsCounterClockwiseOnScreen) {
  card->SetRotation(Quat::FromEuler({0, 0, 90}));
  Affine m = LocalTransform(*card);
  // The right middle of the card (100 right of the pivot) ends up above it:
  // y up in the world is smaller y on the screen.
  ExpectNear(m.Apply({640, 960}), {540, 860});
}

TEST_F(SdlLocalTransform, TurnAboutYNarrowsTheWidget) {
  card->SetRotation(Quat::FromEuler({0, 60, 0}));
  Affine m = LocalTransform(*card);
  ExpectNear(m.Apply({640, 960}), {590, 960});  // cos 60 = 0.5
  ExpectNear(m.Apply({540, 1010}), {540, 1010});  // height unchanged
}

TEST_F(SdlLocalTransform, ParentScaleCarriesItsChildren) {
  auto& child = card->AddChild(std::make_unique<Widget>("label", WidgetKind::Text));
  child.rect.anchorMin = {1, 1};
  child.rect.anchorMax = {1, 1};
  child.rect.sizeDelta = {20, 20};
  card->localScale = {1.5f, 1.5f, 1};
  Affine world = LocalTransform(*card) * LocalTransform(child);
  // The child's centre sits on the card's top-right corner (640, 910), which
  // the card's scale pushes out from the card's centre.
  ExpectNear(world.Apply({640, 910}), {690, 885});
}

TEST(SdlAffine, InverseUndoesAndScaleZeroHasNone) {
  Affine m = Affine::Translate(10, -5) * Affine{0.8f, 0.6f, -0.6f, 0.8f, 0, 0} * Affine::Scale(2, 3);
  auto inv = m.Inverse();
  ASSERT_TRUE(inv);
  ExpectNear(inv->Apply(m.Apply({7, 11})), {7, 11});
  EXPECT_FALSE(Affine::Scale(0, 1).Inverse());
}

TEST(SdlRects, BoundsAndIntersection) {
  Quad q = MapRect(Affine{0, 1, -1, 0, 0, 0}, {0, 0, 10, 20});  // a quarter turn
  Rect b = Bounds(q);
  EXPECT_NEAR(b.x, -20, 1e-4f);
  EXPECT_NEAR(b.w, 20, 1e-4f);
  EXPECT_NEAR(b.h, 10, 1e-4f);
  Rect i = Intersect({0, 0, 10, 10}, {5, 5, 10, 10});
  EXPECT_EQ(i.x, 5);
  EXPECT_EQ(i.w, 5);
  EXPECT_EQ(Intersect({0, 0, 1, 1}, {5, 5, 1, 1}).w, 0);
}

}  // namespace
}  // namespace engine::sdl
