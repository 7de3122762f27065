#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/sdl/TextCache.hpp"
#include "engine/sdl/TextRender.hpp"

namespace engine::sdl {
namespace {

// The bundled font must carry every letter the app family's languages use,
// in both weights: a missing glyph would show as a box in a child's word.
TEST(SdlFont, BundledFontCoversTheAppLanguages) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    TextCache cache;
    ASSERT_TRUE(cache.Open(KIDWORDS_SOURCE_ASSETS_DIR));
    const char32_t* letters[] = {
        U"AaZz09?!+-:/",             // English, numbers and the labels' marks
        U"ÄäÖöÜüß",                   // German
        U"ÀàÂâÆæÇçÉéÈèÊêËëÎîÏïÔôŒœÙùÛûŸÿ",  // French
        U"ÇçĞğİıÖöŞşÜü",              // Turkish
        U"АаБбВвЖжЁёЩщЫыЭэЮюЯяЙй",    // Russian
        U"ÁáÍíÑñÓóÚú¿¡",              // Spanish
    };
    for (bool bold : {false, true}) {
      TTF_Font* font = cache.Font(bold, 40);
      ASSERT_TRUE(font);
      for (const char32_t* set : letters) {
        for (const char32_t* c = set; *c; ++c) {
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c)))
              << "U+" << std::hex << static_cast<uint32_t>(*c) << (bold ? " bold" : " regular");
        }
      }
    }
  }
  TTF_Quit();
}

// A font file that cannot be read gives no font (labels are not drawn, the
// app goes on); set again, the files are read afresh, not taken from the
// copy of the files set before.
TEST(SdlFont, FontSetReadsItsFilesAgainWhenSetAgain) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    const std::string dir = KIDWORDS_SOURCE_ASSETS_DIR "/fonts/";
    FontSet fonts;
    fonts.SetFiles(dir + "no-such-font.ttf", "");
    EXPECT_EQ(fonts.Use(false, 20).font, nullptr);
    EXPECT_EQ(fonts.Use(true, 20).font, nullptr);
    EXPECT_FALSE(fonts.Open(false, 20)) << "tried once";
    fonts.SetFiles(dir + "KidWordsReading-Regular.ttf", dir + "KidWordsReading-Bold.ttf");
    EXPECT_TRUE(fonts.Open(false, 20));
    EXPECT_NE(fonts.Use(false, 20).font, nullptr);
    EXPECT_NE(fonts.Use(true, 20).font, nullptr);
    fonts.SetFiles(dir + "no-such-font.ttf", "");
    EXPECT_EQ(fonts.Use(false, 20).font, nullptr);
  }
  TTF_Quit();
}

}  // namespace
}  // namespace engine::sdl
