#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "support/OffscreenLayouts.hpp"

namespace engine::sdl {
namespace {

struct Pixel {
  int r, g, b;
};

// The window under SDL's offscreen driver (no display) drawing the feature
// layout of tests/data/layouts/sdl; pixels are read back and checked where
// the layout puts things. The window is 540 x 960: half a layout unit a pixel.
class SdlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("KIDWORDS_WINDOW_SIZE");
    testing_support::UseOffscreenLayouts();
    std::string error;
    if (!window.Open(KIDWORDS_SOURCE_ASSETS_DIR, error)) GTEST_SKIP() << error;
    SceneManager::Boot("start");
  }
  void TearDown() override { testing_support::EndOffscreenLayouts(); }
  void Draw() {
    window.Draw();
    ASSERT_TRUE(window.ReadPixels(rgba, width, height));
  }
  // The pixel at a canvas point.
  Pixel At(float cx, float cy) const {
    int x = static_cast<int>(cx / 2), y = static_cast<int>(cy / 2);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels of a canvas rect matching a test.
  template <typename F>
  int Count(Rect r, F test) const {
    int n = 0;
    for (float y = r.y; y < r.y + r.h; y += 2) {
      for (float x = r.x; x < r.x + r.w; x += 2) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
  Widget& W(const std::string& name) {
    Widget* w = SceneManager::ActiveScene()->Root().FindChild(name);
    EXPECT_TRUE(w) << name;
    return *w;
  }
  static bool Near(Pixel p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
  }

  SdlWindow window;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
};

TEST_F(SdlRender, CanvasFillsTheDefaultWindow) {
  Draw();
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  EXPECT_TRUE(Near(At(100, 100), 0x3f, 0x51, 0xb5)) << "the top strip";
}

TEST_F(SdlRender, PicturesTintsAndMissingFiles) {
  Draw();
  // The card's picture: many colours inside the left card, not the card's white.
  int notWhite = Count({340, 320, 300, 300}, [](Pixel p) { return !Near(p, 255, 255, 255, 20); });
  EXPECT_GT(notWhite, 1000);
  // The card's nine-sliced corner is round: its very corner shows what is behind.
  Pixel corner = At(75, 285);
  EXPECT_FALSE(Near(corner, 255, 255, 255, 3));
  // A solid rect of its tint.
  EXPECT_TRUE(Near(At(160, 1380), 0xe5, 0x39, 0x35));
  // A picture whose file is missing draws nothing: same pixels with it hidden.
  Pixel shown = At(920, 1380);
  W("imgMissing").Hide();
  Draw();
  Pixel hidden = At(920, 1380);
  EXPECT_TRUE(Near(shown, hidden.r, hidden.g, hidden.b, 0));
}

TEST_F(SdlRender, SvgPictureIsDrawnFittedIntoItsRect) {
  // icons/kidwords is only an SVG drawing (orange to pink); preserveAspect
  // fits the square into the 120 x 80 rect: 80 x 80 in the middle.
  Draw();
  auto drawing = [](Pixel p) { return p.r > 200 && p.g < 200 && p.b < 220; };
  EXPECT_GT(Count({125, 1525, 70, 70}, drawing), 500);
  EXPECT_EQ(Count({101, 1525, 16, 70}, drawing), 0) << "left of the fitted square";
}

TEST_F(SdlRender, GroupOpacityBlendsWithWhatIsBehind) {
  W("txtFaded").Hide();
  Draw();
  Pixel faded = At(470, 1350);
  W("panelFaded").Hide();
  Draw();
  Pixel behind = At(470, 1350);
  // Black at 30 % over the backdrop.
  EXPECT_NEAR(faded.r, behind.r * 0.7, 3);
  EXPECT_NEAR(faded.g, behind.g * 0.7, 3);
}

TEST_F(SdlRender, RotationTurnsThePictureAboutItsPivot) {
  Draw();
  EXPECT_TRUE(Near(At(90, 1310), 0xe5, 0x39, 0x35)) << "corner of the square";
  EXPECT_FALSE(Near(At(250, 1380), 0xe5, 0x39, 0x35)) << "beyond its right edge";
  W("imgTurned").SetRotation(Quat::FromEuler({0, 0, 45}));
  Draw();
  EXPECT_FALSE(Near(At(90, 1310), 0xe5, 0x39, 0x35)) << "the corner turned away";
  EXPECT_TRUE(Near(At(250, 1380), 0xe5, 0x39, 0x35)) << "the diamond's right point";
  EXPECT_TRUE(Near(At(160, 1380), 0xe5, 0x39, 0x35)) << "the centre stays";
}

TEST_F(SdlRender, PunchScaleGrowsTheCardAndItsPicture) {
  // cardRight is drawn at 1.15: its tint reaches past its 440 wide rect.
  Draw();
  EXPECT_TRUE(Near(At(1025, 550), 0xff, 0xe0, 0x82, 10));
  W("cardRight").localScale = {1, 1, 1};
  Draw();
  EXPECT_FALSE(Near(At(1025, 550), 0xff, 0xe0, 0x82, 10));
}

TEST_F(SdlRender, RichTextDrawsItsColours) {
  Draw();
  // "Kid" in yellow on the blue strip, "Words" in white.
  Rect title{40, 30, 1000, 140};
  EXPECT_GT(Count(title, [](Pixel p) { return p.r > 220 && p.g > 170 && p.b < 80; }), 100);
  EXPECT_GT(Count(title, [](Pixel p) { return Near(p, 255, 255, 255, 10); }), 100);
  // The third line of txtScripts has green, red and blue words.
  Rect third{40, 960, 1000, 70};
  EXPECT_GT(Count(third, [](Pixel p) { return p.g > 130 && p.r < 90 && p.b < 110; }), 30) << "green";
  EXPECT_GT(Count(third, [](Pixel p) { return p.r > 200 && p.g < 90; }), 30) << "red";
}

TEST_F(SdlRender, PressedButtonsDarkenAndDisabledOnesGreyOut) {
  Draw();
  Pixel normal = At(140, 1130);  // btnPlay's green, left of its label
  Pixel disabled = At(640, 1130);  // btnOff, same tint
  EXPECT_TRUE(Near(normal, 0x4c, 0xaf, 0x50));
  EXPECT_FALSE(Near(disabled, 0x4c, 0xaf, 0x50, 20));
  window.Pointer().Press({290, 1160});
  Draw();
  Pixel pressed = At(140, 1130);
  EXPECT_LT(pressed.g, normal.g - 20);
  window.Pointer().Release({290, 1160});
  Draw();
  EXPECT_TRUE(Near(At(140, 1130), 0x4c, 0xaf, 0x50));
}

TEST_F(SdlRender, ScrollViewClipsItsContent) {
  // The second row reaches below the view (canvas y 1870); nothing of it shows there.
  W("scrollList").SetActive(true);
  Draw();
  Pixel belowView = At(540, 1890);
  EXPECT_FALSE(Near(belowView, 0xff, 0xcd, 0xd2, 4));
  EXPECT_TRUE(Near(At(540, 1850), 0xff, 0xcd, 0xd2, 4)) << "inside the view it shows";
  // Scrolled to the end the third row (a button) comes into view and can be hit.
  auto* bar = W("scrollbarList").scrollbar.get();
  bar->SetValue(0);
  Draw();
  EXPECT_TRUE(Near(At(150, 1600), 0xbb, 0xde, 0xfb, 4));
  window.Pointer().Press({150, 1600});
  window.Pointer().Release({150, 1600});
  auto clicks = window.Pointer().TakeClicks();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->Name(), "btnRow3");
}

TEST_F(SdlRender, KeptOverlaysTakeTapsBeforeTheSceneAndModalLayersBlockIt) {
  Widget& root = SceneManager::ActiveScene()->Root();
  const Vec2 onPlay{290, 1160};
  auto tapped = [&] {
    Draw();
    window.Pointer().Press(onPlay);
    window.Pointer().Release(onPlay);
    auto clicks = window.Pointer().TakeClicks();
    return clicks.empty() ? std::string() : clicks[0]->Name();
  };
  EXPECT_EQ(tapped(), "btnPlay");

  // An ad strip kept across scenes lies over the button: it draws last, so it
  // takes the tap.
  auto& strip = root.AddChild(std::make_unique<Widget>("btnStrip", WidgetKind::Button));
  strip.button = std::make_unique<ButtonComponent>();
  strip.rect.anchorMin = {0, 0};
  strip.rect.anchorMax = {1, 0};
  strip.rect.pivot = {0.5f, 0};
  strip.rect.anchoredPosition = {0, 700};
  strip.rect.sizeDelta = {0, 120};
  SceneManager::DontDestroyOnLoad(strip);
  EXPECT_EQ(tapped(), "btnStrip");
  SceneManager::Destroy(strip);
  window.Frame(1.0 / 60);
  EXPECT_EQ(tapped(), "btnPlay");

  // A dimmed full-screen layer over the scene: the button under it is out of reach.
  auto& dim = root.AddChild(std::make_unique<Widget>("panelDim", WidgetKind::Image));
  dim.image = std::make_unique<ImageComponent>();
  dim.image->tint = {0, 0, 0, 0.6f};
  dim.rect.anchorMin = {0, 0};
  dim.rect.anchorMax = {1, 1};
  dim.rect.sizeDelta = {0, 0};
  EXPECT_EQ(tapped(), "");
  dim.Hide();
  EXPECT_EQ(tapped(), "btnPlay");
}

// The play screen's back button is offered at all times: the mastered panel's
// shade blocks the cards, not the way back, and Go on stays the biggest target.
TEST_F(SdlRender, TheBackButtonStaysReachableAboveTheMasteredPanel) {
  GlobalsManager::ResetState();
  GlobalsManager::InitVocabulary();
  GlobalsManager::selectedCategory = 1;
  SceneManager::SetLayoutsDir("");
  SceneManager::Boot("play");
  auto tapped = [&](Rect r) {
    Draw();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    window.Pointer().Press(centre);
    window.Pointer().Release(centre);
    auto clicks = window.Pointer().TakeClicks();
    return clicks.empty() ? std::string() : clicks[0]->Name();
  };
  W("panelMastered").Show();
  EXPECT_EQ(tapped(W("btnBack").CanvasRect()), "btnBack");
  EXPECT_EQ(tapped(W("btnWord1").CanvasRect()), "") << "the cards lie under the shade";
  EXPECT_EQ(tapped(W("btnContinue").CanvasRect()), "btnContinue");
  const Rect back = W("btnBack").CanvasRect(), go = W("btnContinue").CanvasRect();
  EXPECT_GT(go.w * go.h, 2 * back.w * back.h);
  GlobalsManager::ResetState();
}

TEST_F(SdlRender, ShareCopiesAndShowsAToastThatFades) {
  // The toast is a dark box near the bottom of the canvas.
  const Rect toast{160, 1560, 760, 30};
  auto dark = [&] { return Count(toast, [](Pixel p) { return p.r < 70 && p.g < 70 && p.b < 80; }); };
  Draw();
  int before = dark();
  Platform::Share("subject", "title", "I learnt 12 words!");
  Platform::TakeOpened();
  Draw();
  EXPECT_GT(dark(), before + 500);
  for (int i = 0; i < 60 * 3; ++i) window.Frame(1.0 / 60);
  Draw();
  EXPECT_EQ(dark(), before);
}

// The third row of the list lies below the view until it is scrolled to;
// it is given a picture no other widget of the layout shows.
class SdlRenderPictureRow : public SdlRender {
 protected:
  void SetUp() override {
    SdlRender::SetUp();
    if (IsSkipped()) return;
    W("scrollList").SetActive(true);
    W("btnRow3").image->SetPicture("ui/trophy");
    file = Resources::LoadPicture("ui/trophy")->file;
  }
  void ScrollTo(float value) { W("scrollbarList").scrollbar->SetValue(value); }
  std::vector<uint8_t> RowPixels() const {
    // Canvas rect of the third row once scrolled to the end (x 20-1060, y 1560-1710).
    std::vector<uint8_t> out;
    for (int y = 780; y < 855; ++y) {
      const auto* row = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + 10) * 4];
      out.insert(out.end(), row, row + 520 * 4);
    }
    return out;
  }
  std::string file;
};

TEST_F(SdlRenderPictureRow, APictureScrolledOutOfTheViewIsNotLoaded) {
  ScrollTo(1);
  Draw();
  EXPECT_FALSE(window.Tree().HasTexture(file)) << "the row is below the view";
  ScrollTo(0);
  Draw();
  EXPECT_TRUE(window.Tree().HasTexture(file));
}

TEST_F(SdlRenderPictureRow, APictureNotDrawnForThreeSecondsIsGivenBackAndDrawnAlikeAgain) {
  ScrollTo(0);
  Draw();
  const auto first = RowPixels();
  ScrollTo(1);
  for (int i = 0; i < 170; ++i) window.Draw();
  EXPECT_TRUE(window.Tree().HasTexture(file)) << "kept while it may come back at once";
  for (int i = 0; i < 20; ++i) window.Draw();
  EXPECT_FALSE(window.Tree().HasTexture(file));
  ScrollTo(0);
  Draw();
  EXPECT_TRUE(window.Tree().HasTexture(file));
  EXPECT_EQ(RowPixels(), first);
}

// The drawing is 60 x 40 pixels on the screen, rasterised for that box: its
// texture stays while it is hidden, where a row's picture goes after three
// seconds (above), so showing it again rasterises nothing.
TEST_F(SdlRender, AnIconHiddenForLongKeepsItsSmallTexture) {
  const std::string file = Resources::LoadPicture("icons/kidwords")->file;
  Draw();
  ASSERT_TRUE(window.Tree().HasTexture(file));
  const auto shown = rgba;
  W("imgDrawing").SetActive(false);
  for (int i = 0; i < 400; ++i) window.Draw();
  EXPECT_TRUE(window.Tree().HasTexture(file));
  W("imgDrawing").SetActive(true);
  Draw();
  EXPECT_EQ(rgba, shown);
}

// The drawing's rect is 120 x 80 layout units: 60 x 40 pixels in the 540 x 960
// window, 40 x 40 of them its square. It is rasterised for those pixels, so
// it is drawn one raster pixel a screen pixel, and again for a new size
// once the window rests at it, not for every size on the way.
TEST_F(SdlRender, ADrawingIsRasterisedForTheSizeItIsDrawnAt) {
  const std::string file = Resources::LoadPicture("icons/kidwords")->file;
  Draw();
  EXPECT_TRUE(window.Tree().HasTexture(DrawnAt(file, 60, 40)));
  EXPECT_FALSE(window.Tree().HasTexture(file + "@40x40")) << "drawn from its raster, not a scaled copy";
  const auto before = rgba;
  window.Resize(810, 1440);  // the drawing's rect: 90 x 60 pixels
  window.Draw();
  EXPECT_FALSE(window.Tree().HasTexture(DrawnAt(file, 90, 60))) << "not while the size may still be changing";
  window.Draw();
  EXPECT_TRUE(window.Tree().HasTexture(DrawnAt(file, 90, 60)));
  window.Resize(540, 960);
  window.Draw();
  Draw();
  EXPECT_EQ(rgba, before) << "back at the first size, drawn as at first";
}

TEST_F(SdlRender, PicturesDrawnFromTexturesOfTheirSizeOnScreenLookExactlyAsTheWholeScaled) {
  // The backdrop is 1080 x 1920 (8 MB as a texture) on a 540 x 960 window.
  constexpr size_t kWholeBackdrop = 1080u * 1920u * 4u;
  Draw();
  const auto scaled = rgba;
  EXPECT_LT(window.Tree().TextureBytes(), kWholeBackdrop) << "every picture is held at its size on the screen";
  // The frame after a resize draws the whole pictures (the size may still be
  // changing): the same pixels.
  window.Resize(600, 1000);
  window.Draw();
  window.Resize(540, 960);
  Draw();
  EXPECT_GE(window.Tree().TextureBytes(), kWholeBackdrop);
  EXPECT_EQ(rgba, scaled);
  // Once the size rests, the scaled ones again; the whole ones, no longer
  // drawn, are more than the undrawn pictures may keep, and go at once.
  Draw();
  EXPECT_EQ(rgba, scaled);
  EXPECT_LT(window.Tree().TextureBytes(), kWholeBackdrop);
}

// The first frame of the feature layout in a new window, its pictures'
// textures made ahead in the start's steps (as the browser's start does) or
// while it draws.
class SdlRenderTexturesAhead : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::UseOffscreenLayouts(); }
  void TearDown() override {
    unsetenv("KIDWORDS_WINDOW_SIZE");
    testing_support::EndOffscreenLayouts();
  }
  struct Frame {
    std::vector<uint8_t> rgba;
    size_t bytesAhead = 0, bytesDrawn = 0;  // of picture textures, before and after the frame
  };
  Frame FirstFrame(bool ahead) {
    Frame f;
    SceneManager::Shutdown();
    SdlWindow window;
    std::string error;
    if (!window.Open(KIDWORDS_SOURCE_ASSETS_DIR, error)) {
      ADD_FAILURE() << error;
      return f;
    }
    SceneManager::Boot("start");
    if (ahead) {
      window.PrefetchForOutput();
      while (window.PrepareNext()) {
      }
      f.bytesAhead = window.Tree().TextureBytes();
    }
    window.Draw();
    f.bytesDrawn = window.Tree().TextureBytes();
    int w = 0, h = 0;
    EXPECT_TRUE(window.ReadPixels(f.rgba, w, h));
    SceneManager::Shutdown();
    return f;
  }
};

TEST_F(SdlRenderTexturesAhead, TheFirstFrameFindsEveryPictureItDrawsMadeAheadAndDrawsTheSame) {
  // Upright, the backdrop is drawn from a copy of its size on the screen;
  // wide, from its whole texture.
  for (const char* size : {"540x960", "1280x720"}) {
    setenv("KIDWORDS_WINDOW_SIZE", size, 1);
    const Frame drawn = FirstFrame(false);
    const Frame ahead = FirstFrame(true);
    ASSERT_FALSE(drawn.rgba.empty()) << size;
    EXPECT_GT(ahead.bytesAhead, 0u) << size;
    EXPECT_EQ(ahead.bytesDrawn, ahead.bytesAhead) << size << ": the frame made none, and none made ahead went unused";
    EXPECT_EQ(ahead.bytesDrawn, drawn.bytesDrawn) << size;
    EXPECT_TRUE(ahead.rgba == drawn.rgba) << size;
  }
}

}  // namespace
}  // namespace engine::sdl
