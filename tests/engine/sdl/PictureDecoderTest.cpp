#include <gtest/gtest.h>

#include <cstring>

#include "engine/Resources.hpp"
#include "engine/sdl/PictureDecoder.hpp"

namespace engine::sdl {
namespace {

std::string File(const std::string& path) {
  Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
  auto picture = Resources::LoadPicture(path);
  return picture ? picture->file : "";
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    row) != 0) {
      return false;
    }
  }
  return true;
}

TEST(PictureDecoder, OpaquePicturesBecomeRgb888AndOthersKeepTheirFormat) {
  // The background is 24-bit RGB: both renderers would turn it into RGB888.
  SDL_Surface* background = DecodePicture(File("words/background"));
  ASSERT_TRUE(background);
  EXPECT_EQ(background->format->format, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* card = DecodePicture(File("ui/card"));
  ASSERT_TRUE(card);
  EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(card->format->format));
  SDL_Surface* drawing = DecodePicture(File("icons/kidwords"));
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->w, 1024) << "SVG drawings are rasterised 1024 pixels wide";
  EXPECT_FALSE(DecodePicture(KIDWORDS_SOURCE_ASSETS_DIR "/ui/no-such-picture.png"));
  for (SDL_Surface* s : {background, card, drawing}) SDL_FreeSurface(s);
}

TEST(PictureDecoder, ADrawingIsRasterisedToFitTheBoxItsNameGives) {
  const std::string drawing = File("icons/kidwords");  // square
  const std::string png = File("ui/card");
  struct Case {
    std::string name;
    int w, h;  // 0: not a picture
  };
  const Case cases[] = {
      {DrawnAt(drawing, 56, 56), 56, 56},
      {DrawnAt(drawing, 90, 60), 60, 60},          // fitted, its aspect kept
      {DrawnAt(drawing, 0, 60), 1024, 1024},       // no box: the whole drawing's raster
      {DrawnAt(drawing, 9000, 9000), 4096, 4096},  // at most a 4K screen's width
      {DrawnAt(png, 56, 56), 512, 512},            // a bitmap at its own size, named by its file
      {drawing + "#56x56x", 0, 0},                 // not a box: a file of that name, which is not there
      {drawing + "#0x56", 0, 0},
      {drawing + "#-5x56", 0, 0},
  };
  EXPECT_EQ(DrawnAt(png, 56, 56), png);
  EXPECT_EQ(FileOf(DrawnAt(drawing, 56, 56)), drawing);
  EXPECT_EQ(FileOf(drawing + "#0x56"), drawing + "#0x56");
  for (const Case& c : cases) {
    SDL_Surface* s = DecodePicture(c.name);
    if (c.w == 0) {
      EXPECT_FALSE(s) << c.name;
      continue;
    }
    ASSERT_TRUE(s) << c.name << ": " << SDL_GetError();
    EXPECT_EQ(s->w, c.w) << c.name;
    EXPECT_EQ(s->h, c.h) << c.name;
    SDL_FreeSurface(s);
  }
}

TEST(PictureDecoder, PrefetchedPicturesAreTheSameAsDecodedOnesAndTakenOnce) {
  const std::vector<std::string> files = {File("words/background"), File("ui/card"), File("icons/kidwords"),
                                          DrawnAt(File("icons/kidwords"), 56, 56), File("ui/card"),
                                          KIDWORDS_SOURCE_ASSETS_DIR "/ui/no-such-picture.png"};
  PicturePrefetch prefetch;
  prefetch.Start(files);
  // The drawing twice: its whole raster, and one for a 56 x 56 box.
  for (size_t i = 0; i < 4; ++i) {
    SDL_Surface* taken = prefetch.Take(files[i]);
    SDL_Surface* decoded = DecodePicture(files[i]);
    ASSERT_TRUE(taken) << files[i];
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePixels(taken, decoded)) << files[i];
    EXPECT_EQ(taken->w, i == 3 ? 56 : decoded->w);
    SDL_FreeSurface(taken);
    SDL_FreeSurface(decoded);
    EXPECT_FALSE(prefetch.Take(files[i])) << "a second take finds nothing: the first caller owns it";
  }
  EXPECT_FALSE(prefetch.Take(files[5])) << "a file that fails comes back empty, and does not hang";
  EXPECT_FALSE(prefetch.Take(File("ui/trophy"))) << "not prefetched";
}

TEST(PictureDecoder, ALaterBatchKeepsWhatIsWantedAgainAndFreesTheRest) {
  const std::string card = File("ui/card"), rounded = File("ui/rounded"), trophy = File("ui/trophy");
  PicturePrefetch prefetch;
  prefetch.Start({card, rounded});
  prefetch.Start({rounded, trophy});
  EXPECT_FALSE(prefetch.Pending(card));
  EXPECT_FALSE(prefetch.Take(card)) << "not wanted again: freed (a leak would show under the sanitizer)";
  EXPECT_TRUE(prefetch.Pending(rounded));
  for (const auto& file : {rounded, trophy}) {
    SDL_Surface* s = prefetch.Take(file);
    EXPECT_TRUE(s) << file;
    SDL_FreeSurface(s);
    EXPECT_FALSE(prefetch.Pending(file));
  }
}

// The browser build has no threads: its first frame's pictures are decoded
// one between two frames, and one drawn before its turn is decoded there.
TEST(PictureDecoder, WithoutThreadsTheCallerDecodesOneAtATimeAndTakeNeverWaits) {
  const std::string background = File("words/background"), card = File("ui/card"), drawing = File("icons/kidwords");
  const std::string missing = KIDWORDS_SOURCE_ASSETS_DIR "/ui/no-such-picture.png";
  PicturePrefetch prefetch(false);
  prefetch.Start({background, card, missing, drawing});
  EXPECT_TRUE(prefetch.Pending(card));
  // Drawn before its turn: decoded by the caller, at once.
  SDL_Surface* early = prefetch.Take(card);
  ASSERT_TRUE(early);
  SDL_Surface* decoded = DecodePicture(card);
  EXPECT_TRUE(SamePixels(early, decoded));
  SDL_FreeSurface(early);
  SDL_FreeSurface(decoded);
  // The rest one per call, the taken one skipped, the missing one tried
  // once; the background's conversion to its texture format comes after its
  // decode, in calls of its own: eight bands of 242 of its 1920 rows.
  int steps = 0;
  while (prefetch.DecodeNext()) ++steps;
  EXPECT_EQ(steps, 3 + 8);
  EXPECT_FALSE(prefetch.DecodeNext());
  for (const auto& file : {background, drawing}) {
    SDL_Surface* s = prefetch.Take(file);
    ASSERT_TRUE(s) << file;
    SDL_Surface* again = DecodePicture(file);
    EXPECT_TRUE(SamePixels(s, again)) << file;
    SDL_FreeSurface(s);
    SDL_FreeSurface(again);
  }
  EXPECT_FALSE(prefetch.Take(missing));
  EXPECT_FALSE(prefetch.Take(card)) << "taken already";
}

// A screen's pictures decode a few ahead of the caller, who takes them in
// the order given; one taken out of turn, while the workers wait for room,
// is decoded by the caller rather than waited for.
TEST(PictureDecoder, WorkersKeepNoMoreThanAllowedAheadOfTheCaller) {
  const std::vector<std::string> files = {File("ui/card"),  File("ui/rounded"), File("ui/trophy"),
                                          File("ui/play"),  File("ui/learn"),   File("ui/stats")};
  PicturePrefetch prefetch;
  prefetch.Start(files, 2);
  // The two the workers may hold are done (or failed) before anything is taken.
  for (int i = 0; i < 500 && prefetch.Held() < 2; ++i) SDL_Delay(10);
  SDL_Delay(50);
  EXPECT_EQ(prefetch.Held(), 2u);
  SDL_Surface* late = prefetch.Take(files[5]);
  ASSERT_TRUE(late) << "out of turn, with no room for a worker: decoded here, not waited for";
  SDL_Surface* decoded = DecodePicture(files[5]);
  EXPECT_TRUE(SamePixels(late, decoded));
  SDL_FreeSurface(late);
  SDL_FreeSurface(decoded);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_LE(prefetch.Held(), 2u) << "before taking " << files[i];
    SDL_Surface* s = prefetch.Take(files[i]);
    ASSERT_TRUE(s) << files[i];
    SDL_Surface* again = DecodePicture(files[i]);
    EXPECT_TRUE(SamePixels(s, again)) << files[i];
    SDL_FreeSurface(s);
    SDL_FreeSurface(again);
  }
  EXPECT_EQ(prefetch.Held(), 0u);
  EXPECT_FALSE(prefetch.Take(files[5])) << "taken already";
}

TEST(PictureDecoder, ANewBatchReleasesWorkersWaitingForRoom) {
  const std::string card = File("ui/card"), rounded = File("ui/rounded"), trophy = File("ui/trophy");
  const std::string play = File("ui/play"), learn = File("ui/learn");
  PicturePrefetch prefetch;
  prefetch.Start({card, rounded, trophy, play}, 1);
  for (int i = 0; i < 500 && prefetch.Held() < 1; ++i) SDL_Delay(10);
  // The workers wait for room; the next batch does not wait for them to finish the first.
  prefetch.Start({play, learn}, 1);
  EXPECT_FALSE(prefetch.Pending(trophy)) << "not wanted again: dropped undecoded";
  EXPECT_FALSE(prefetch.Take(rounded));
  for (const auto& file : {play, learn}) {
    SDL_Surface* s = prefetch.Take(file);
    EXPECT_TRUE(s) << file;
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(prefetch.Held(), 0u) << "what the first batch decoded and nobody took is freed";
}

TEST(PictureDecoder, WithoutThreadsAPictureBetweenItsDecodeAndItsConversionIsTakenConvertedOrFreed) {
  const std::string background = File("words/background"), card = File("ui/card");
  SDL_Surface* whole = DecodePicture(background);
  ASSERT_TRUE(whole);
  {
    // Drawn before its conversion's turn: converted there, and not again.
    PicturePrefetch prefetch(false);
    prefetch.Start({background});
    ASSERT_TRUE(prefetch.DecodeNext());
    EXPECT_TRUE(prefetch.Pending(background));
    SDL_Surface* s = prefetch.Take(background);
    ASSERT_TRUE(s);
    EXPECT_TRUE(SamePixels(s, whole));
    SDL_FreeSurface(s);
    EXPECT_FALSE(prefetch.DecodeNext());
    EXPECT_EQ(prefetch.Held(), 0u);
  }
  {
    // Converted a band of rows a call, a few calls in all; taken half way
    // through, the rest is converted there. The same pixels either way.
    for (int bandsFirst : {100, 3}) {
      PicturePrefetch prefetch(false);
      prefetch.Start({background});
      int calls = 0;
      while (calls < bandsFirst && prefetch.DecodeNext()) ++calls;
      if (bandsFirst == 100) {
        EXPECT_GT(calls, 3) << "the decode, then the conversion in bands";
      }
      SDL_Surface* s = prefetch.Take(background);
      ASSERT_TRUE(s);
      EXPECT_TRUE(SamePixels(s, whole)) << "after " << calls << " calls";
      SDL_FreeSurface(s);
      EXPECT_FALSE(prefetch.DecodeNext());
      EXPECT_EQ(prefetch.Held(), 0u);
    }
  }
  {
    // A new batch wanting it again keeps it, converted.
    PicturePrefetch prefetch(false);
    prefetch.Start({background});
    ASSERT_TRUE(prefetch.DecodeNext());
    prefetch.Start({background, card});
    EXPECT_EQ(prefetch.Held(), 1u);
    SDL_Surface* s = prefetch.Take(background);
    ASSERT_TRUE(s);
    EXPECT_TRUE(SamePixels(s, whole));
    SDL_FreeSurface(s);
  }
  {
    // One not wanting it frees it (a leak would show under the sanitizer),
    // and so does the prefetch's end.
    PicturePrefetch prefetch(false);
    prefetch.Start({background});
    ASSERT_TRUE(prefetch.DecodeNext());
    prefetch.Start({card});
    EXPECT_EQ(prefetch.Held(), 0u);
    EXPECT_FALSE(prefetch.Take(background));
    PicturePrefetch ending(false);
    ending.Start({background});
    ASSERT_TRUE(ending.DecodeNext());
  }
  SDL_FreeSurface(whole);
}

TEST(PictureDecoder, PicturesNeverTakenAreFreedWithThePrefetch) {
  // Leaks would show under the address sanitizer.
  PicturePrefetch prefetch;
  prefetch.Start({File("ui/card"), File("ui/rounded")});
}

}  // namespace
}  // namespace engine::sdl
