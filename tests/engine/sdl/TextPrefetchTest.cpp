#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/sdl/TextCache.hpp"
#include "engine/sdl/TextPrefetch.hpp"
#include "engine/sdl/TextRender.hpp"
#include "support/OffscreenLayouts.hpp"

namespace engine::sdl {
namespace {

TextComponent Label(const std::string& text, float size, bool bold = false) {
  TextComponent t;
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.color = Color{0.2f, 0.3f, 0.8f, 1};
  t.align = TextAlign::Center;
  return t;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0) return false;
  }
  return true;
}

class TextPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::string dir = KIDWORDS_SOURCE_ASSETS_DIR "/fonts/";
    mainFonts.SetFiles(dir + "KidWordsReading-Regular.ttf", dir + "KidWordsReading-Bold.ttf");
  }
  void TearDown() override {
    prefetch.reset();
    mainFonts.SetFiles("", "");
    TTF_Quit();
  }
  FontSet mainFonts;
  std::unique_ptr<TextPrefetch> prefetch = std::make_unique<TextPrefetch>();
};

// What the workers render is what this thread would: same layout, same
// pixels, for wrapped rich text, labels set smaller to fit, plain ones, and
// several of one size (one font, taken in turn by the workers).
TEST_F(TextPrefetchTest, WorkersRenderAsThisThreadWould) {
  const std::vector<TextJob> jobs = {
      {Label("Bathroom <color=green>Words</color>", 50, true), 0.5f, 500, 65},
      {Label("You have mastered\n<color=#72d0f4>0</color> of 41 words, keep going", 26), 0.5f, 300, 100},
      {Label("A label far too long for its small rect", 40), 0.5f, 120, 30},
      {Label("Another label far too long for its rect", 40), 0.5f, 120, 30},
      {Label("Play", 40, true), 1.0f, 680, 200},
      {Label("Learn", 40, true), 1.0f, 680, 200},
      {Label("Stats", 40, true), 1.0f, 680, 200},
      {Label("Settings", 40, true), 1.0f, 680, 200},
  };
  prefetch->Start(jobs, mainFonts);
  // All rendered by the workers (a label none has begun is rendered by the
  // caller of Take), then taken in another order than rendered.
  prefetch->Wait();
  std::vector<RenderedText> ahead(jobs.size());
  for (size_t i = jobs.size(); i-- > 0;) {
    const TextJob& job = jobs[i];
    const std::string key = TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx);
    ASSERT_TRUE(prefetch->Take(key, ahead[i])) << key;
    // Not once more: a taken label is the caller's.
    RenderedText again;
    EXPECT_FALSE(prefetch->Take(key, again)) << key;
  }
  prefetch->Wait();  // this thread may use the fonts now
  for (size_t i = 0; i < jobs.size(); ++i) {
    const TextJob& job = jobs[i];
    RenderedText here;
    ASSERT_TRUE(RenderText(mainFonts, job.text, job.pixelScale, job.widthPx, job.heightPx, here));
    EXPECT_EQ(ahead[i].height, here.height) << job.text.text;
    ASSERT_EQ(ahead[i].pieces.size(), here.pieces.size()) << job.text.text;
    for (size_t p = 0; p < here.pieces.size(); ++p) {
      EXPECT_EQ(ahead[i].pieces[p].x, here.pieces[p].x) << job.text.text;
      EXPECT_EQ(ahead[i].pieces[p].y, here.pieces[p].y) << job.text.text;
      EXPECT_TRUE(SamePixels(ahead[i].pieces[p].surface, here.pieces[p].surface)) << job.text.text << " piece " << p;
    }
    here.Free();
  }
  for (auto& r : ahead) r.Free();
}

TEST_F(TextPrefetchTest, UnlistedAndFinishedLabelsAreRenderedByTheCaller) {
  const TextJob job{Label("Stats", 32, true), 0.5f, 133, 90};
  const std::string key = TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx);
  RenderedText out;
  // The same label for another rect (another window size) is another key.
  prefetch->Start({job, job}, mainFonts);
  EXPECT_TRUE(prefetch->Listed(key));
  EXPECT_FALSE(prefetch->Take(TextKey(job.text, 1.0f, 266, 180), out));
  // Finished before it was drawn: what was rendered is freed, not kept.
  prefetch->Finish();
  EXPECT_FALSE(prefetch->Listed(key));
  EXPECT_FALSE(prefetch->Take(key, out));
  EXPECT_TRUE(out.pieces.empty());
  EXPECT_TRUE(RenderText(mainFonts, job.text, job.pixelScale, job.widthPx, job.heightPx, out));
  EXPECT_FALSE(out.pieces.empty());
  out.Free();
}

// A frame's new labels may start while the first scene's are still being
// rendered: the second batch must not throw the first away, nor render a
// label twice.
TEST_F(TextPrefetchTest, ASecondBatchKeepsWhatTheFirstRendered) {
  const TextJob first{Label("Bathroom Words", 50, true), 0.5f, 500, 65};
  const TextJob second{Label("Question 1 of 10", 28, true), 0.5f, 450, 45};
  const std::string firstKey = TextKey(first.text, first.pixelScale, first.widthPx, first.heightPx);
  const std::string secondKey = TextKey(second.text, second.pixelScale, second.widthPx, second.heightPx);
  prefetch->Start({first}, mainFonts);
  prefetch->Start({first, second}, mainFonts);
  RenderedText a, b;
  EXPECT_TRUE(prefetch->Take(secondKey, b));
  EXPECT_TRUE(prefetch->Take(firstKey, a));
  EXPECT_FALSE(a.pieces.empty());
  EXPECT_FALSE(b.pieces.empty());
  EXPECT_FALSE(prefetch->Take(firstKey, a)) << "rendered once, taken once";
  a.Free();
  b.Free();
}

TEST_F(TextPrefetchTest, NoFontRendersNothingAndTakeDoesNotHang) {
  FontSet none;
  const TextJob job{Label("Quit", 32), 0.5f, 155, 80};
  prefetch->Start({job, job}, none);
  RenderedText out;
  EXPECT_FALSE(prefetch->Take(TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx), out));
  prefetch->Finish();
}

// Without threads (the browser) the caller renders the batch one label at a
// time between frames; a label drawn before its turn is not waited for.
TEST_F(TextPrefetchTest, WithoutAWorkerTheCallerRendersOneLabelAtATime) {
  const std::vector<TextJob> jobs = {
      {Label("Bathroom <color=green>Words</color>", 50, true), 0.5f, 500, 65},
      {Label("Stats", 32, true), 0.5f, 133, 90},
      {Label("A label far too long for its small rect", 40), 0.5f, 120, 30},
  };
  auto key = [](const TextJob& job) { return TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx); };
  prefetch = std::make_unique<TextPrefetch>(false);
  prefetch->Start(jobs, mainFonts);
  RenderedText out;
  EXPECT_TRUE(prefetch->Take(key(jobs[1]), out)) << "not rendered yet: rendered by the caller, nothing hangs";
  EXPECT_FALSE(out.pieces.empty());
  out.Free();
  // The steps of the other two, counted with fonts in the same state (a size
  // opened is a step of its own).
  const std::string dir = KIDWORDS_SOURCE_ASSETS_DIR "/fonts/";
  FontSet counting;
  counting.SetFiles(dir + "KidWordsReading-Regular.ttf", dir + "KidWordsReading-Bold.ttf");
  ASSERT_TRUE(RenderText(counting, jobs[1].text, jobs[1].pixelScale, jobs[1].widthPx, jobs[1].heightPx, out));
  out.Free();
  auto piecesOf = [&](const TextJob& job) {
    TextSteps steps(job.text, job.pixelScale, job.widthPx, job.heightPx);
    int n = 1;
    while (steps.Step(counting)) ++n;
    return n;
  };
  const int expected = piecesOf(jobs[0]) + piecesOf(jobs[2]);
  int steps = 0;
  while (prefetch->RenderNext(mainFonts)) ++steps;
  EXPECT_EQ(steps, expected) << "the label taken early is skipped";
  for (size_t i : {size_t{0}, size_t{2}}) {
    RenderedText ahead, here;
    ASSERT_TRUE(prefetch->Take(key(jobs[i]), ahead)) << jobs[i].text.text;
    ASSERT_TRUE(RenderText(mainFonts, jobs[i].text, jobs[i].pixelScale, jobs[i].widthPx, jobs[i].heightPx, here));
    ASSERT_EQ(ahead.pieces.size(), here.pieces.size()) << jobs[i].text.text;
    for (size_t p = 0; p < here.pieces.size(); ++p) {
      EXPECT_TRUE(SamePixels(ahead.pieces[p].surface, here.pieces[p].surface)) << jobs[i].text.text << " piece " << p;
    }
    ahead.Free();
    here.Free();
  }
  prefetch->Finish();
}

// In the browser a label is rendered a piece at a time between the page's
// tasks: one set smaller to fit takes a step per size tried, and other
// labels use the same fonts in between. Its pixels are those of the label
// rendered at once, with fonts nobody else used.
TEST_F(TextPrefetchTest, WithoutAWorkerALabelComesInPiecesWithTheSamePixels) {
  const TextJob shrunk{Label("A label far too long for its small rect", 40), 0.5f, 120, 30};
  const TextJob other{Label("Bathroom <color=green>Words</color>", 50, true), 0.5f, 500, 65};
  auto key = [](const TextJob& job) { return TextKey(job.text, job.pixelScale, job.widthPx, job.heightPx); };
  const std::string dir = KIDWORDS_SOURCE_ASSETS_DIR "/fonts/";
  FontSet freshFonts;
  freshFonts.SetFiles(dir + "KidWordsReading-Regular.ttf", dir + "KidWordsReading-Bold.ttf");
  RenderedText alone;
  ASSERT_TRUE(RenderText(freshFonts, shrunk.text, shrunk.pixelScale, shrunk.widthPx, shrunk.heightPx, alone));
  auto expectAlone = [&](const RenderedText& got, const char* how) {
    EXPECT_EQ(got.height, alone.height) << how;
    ASSERT_EQ(got.pieces.size(), alone.pieces.size()) << how;
    for (size_t p = 0; p < got.pieces.size(); ++p) {
      EXPECT_EQ(got.pieces[p].x, alone.pieces[p].x) << how;
      EXPECT_EQ(got.pieces[p].y, alone.pieces[p].y) << how;
      EXPECT_TRUE(SamePixels(got.pieces[p].surface, alone.pieces[p].surface)) << how << " piece " << p;
    }
  };
  prefetch = std::make_unique<TextPrefetch>(false);

  // Part-way, another label is drawn (rendered by the caller, same fonts), then the rest.
  prefetch->Start({shrunk, other}, mainFonts);
  ASSERT_TRUE(prefetch->RenderNext(mainFonts));
  ASSERT_TRUE(prefetch->RenderNext(mainFonts));
  RenderedText drawnEarly;
  EXPECT_TRUE(prefetch->Take(key(other), drawnEarly));
  drawnEarly.Free();
  int steps = 2;
  while (prefetch->RenderNext(mainFonts)) ++steps;
  EXPECT_GT(steps, static_cast<int>(alone.pieces.size()) + 2) << "sizes tried and lines are steps of their own";
  RenderedText stepped;
  ASSERT_TRUE(prefetch->Take(key(shrunk), stepped));
  expectAlone(stepped, "stepped");
  stepped.Free();

  // Drawn part-way: finished by the caller.
  prefetch->Start({shrunk}, mainFonts);
  ASSERT_TRUE(prefetch->RenderNext(mainFonts));
  RenderedText finished;
  ASSERT_TRUE(prefetch->Take(key(shrunk), finished));
  expectAlone(finished, "finished by Take");
  finished.Free();
  EXPECT_FALSE(prefetch->RenderNext(mainFonts)) << "nothing left once taken";

  // Dropped part-way (another window size): nothing is kept or leaked.
  prefetch->Start({shrunk}, mainFonts);
  ASSERT_TRUE(prefetch->RenderNext(mainFonts));
  prefetch->Finish();
  EXPECT_FALSE(prefetch->Listed(key(shrunk)));
  EXPECT_FALSE(prefetch->RenderNext(mainFonts));
  alone.Free();
}

// The blocks a cache draws, copied onto a white canvas.
std::vector<uint8_t> DrawBlocks(SDL_Renderer* renderer, SDL_Surface* canvas, const std::vector<const TextBlock*>& blocks) {
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  float top = 0;
  for (const TextBlock* block : blocks) {
    if (!block) continue;
    for (const TextPiece& p : block->pieces) {
      const SDL_FRect at{p.x, top + p.y, p.w, p.h};
      SDL_RenderCopyF(renderer, p.texture, nullptr, &at);
    }
    top += block->height;
  }
  SDL_RenderPresent(renderer);
  const auto* pixels = static_cast<const uint8_t*>(canvas->pixels);
  return {pixels, pixels + static_cast<size_t>(canvas->pitch) * static_cast<size_t>(canvas->h)};
}

// Without threads (the browser) the first frame's labels are rendered in
// the start's steps and get their textures there: the frame then draws
// what it would have made itself, and a label with no room is no block.
TEST_F(TextPrefetchTest, WithoutThreadsTheStepsMakeTheLabelsTexturesAhead) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(canvas);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
  ASSERT_TRUE(renderer) << SDL_GetError();
  const std::vector<TextJob> jobs = {
      {Label("Bathroom <color=green>Words</color>", 50, true), 1.0f, 600, 90},
      {Label("A label far too long for its small rect", 40), 1.0f, 240, 60},
      {Label("Quit", 32), 1.0f, 0, 60},
  };
  auto draw = [&](TextCache& cache) {
    std::vector<const TextBlock*> blocks;
    for (const TextJob& job : jobs) blocks.push_back(cache.Get(job.text, job.pixelScale, job.widthPx, job.heightPx, 1));
    EXPECT_EQ(blocks[2], nullptr) << "no width, nothing drawn";
    return DrawBlocks(renderer, canvas, blocks);
  };
  std::vector<uint8_t> atDraw, ahead;
  {
    TextCache cache(false);
    ASSERT_TRUE(cache.Open(KIDWORDS_SOURCE_ASSETS_DIR));
    cache.SetRenderer(renderer);
    atDraw = draw(cache);
  }
  {
    TextCache cache(false);
    ASSERT_TRUE(cache.Open(KIDWORDS_SOURCE_ASSETS_DIR));
    cache.SetRenderer(renderer);
    cache.Prefetch(jobs, 640, 400);
    int steps = 0;
    while (cache.RenderNextLabel()) ++steps;
    EXPECT_GT(steps, 4);
    ahead = draw(cache);
  }
  EXPECT_TRUE(ahead == atDraw);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(canvas);
}

// The window build's first frame, its labels rendered ahead for the size
// the window was asked for, against the same frame with every label
// rendered while drawing - also when the window has another size by the
// time the renderer comes (a window manager that resized it at once).
class SdlRenderFirstFrameText : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::UseOffscreenLayouts(); }
  void TearDown() override {
    unsetenv("KIDWORDS_WINDOW_SIZE");
    testing_support::EndOffscreenLayouts();
  }
  // The first frame of the test layout; `ahead` builds the scene before the
  // window (its labels prefetched), `resizeTo` resizes the window before the
  // renderer is made.
  std::vector<uint8_t> FirstFrame(const char* size, bool ahead, const char* resizeTo = nullptr) {
    SceneManager::Shutdown();
    setenv("KIDWORDS_WINDOW_SIZE", size, 1);
    SdlWindow window;
    std::string error;
    std::vector<uint8_t> rgba;
    if (!window.OpenServices(KIDWORDS_SOURCE_ASSETS_DIR, error)) {
      ADD_FAILURE() << error;
      return rgba;
    }
    if (ahead) SceneManager::Boot("start");
    EXPECT_TRUE(window.OpenWindow(error)) << error;
    if (resizeTo) {
      int w = 0, h = 0;
      EXPECT_EQ(std::sscanf(resizeTo, "%dx%d", &w, &h), 2);
      window.Resize(w, h);
    }
    EXPECT_TRUE(window.OpenRenderer(error)) << error;
    if (!ahead) SceneManager::Boot("start");
    window.Draw();
    int w = 0, h = 0;
    EXPECT_TRUE(window.ReadPixels(rgba, w, h));
    if (resizeTo) {
      EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), resizeTo);
    }
    SceneManager::Shutdown();
    return rgba;
  }
};

TEST_F(SdlRenderFirstFrameText, LabelsRenderedAheadDrawTheSame) {
  for (const char* size : {"540x960", "1280x720"}) {
    const auto drawn = FirstFrame(size, false);
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(FirstFrame(size, true) == drawn) << size;
  }
}

TEST_F(SdlRenderFirstFrameText, AWindowResizedBeforeItsRendererStillDrawsRight) {
  const auto drawn = FirstFrame("820x1180", false);
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(FirstFrame("390x844", true, "820x1180") == drawn);
}

}  // namespace
}  // namespace engine::sdl
