#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vocabulary/Catalogue.hpp"

namespace {

namespace fs = std::filesystem;

// The bundled fonts are Andika cut down to the letters of the family's
// languages. Every text a child or parent can see must keep every glyph and
// draw pixel for pixel as with the full font: a dropped letter shows as a box,
// a dropped kerning pair or hint moves the word.
const std::string kAssets = KIDWORDS_SOURCE_ASSETS_DIR;
const std::string kFullFonts = "/usr/share/fonts/truetype/andika/";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void CollectLayoutTexts(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if (key == "text" && value.is_string()) out.insert(value.get<std::string>());
      CollectLayoutTexts(value, out);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectLayoutTexts(value, out);
  }
}

// Every word and category name of every app, every text of the layouts and
// every string literal of the program (status lines, messages, numbers'
// labels): more than is shown, never less.
std::vector<std::string> TextsOfTheFamily() {
  std::set<std::string> texts;
  for (int32_t app = 0; app <= 55; ++app) {
    const auto vocabulary = vocabulary::FindAppVocabulary(app);
    for (const auto& category : vocabulary.categories) texts.emplace(category.categoryName);
    for (const auto& word : vocabulary.words) texts.emplace(word.wordName);
  }
  for (const auto& entry : fs::directory_iterator(kAssets + "/layouts")) {
    if (entry.path().extension() == ".json") {
      CollectLayoutTexts(nlohmann::json::parse(ReadFile(entry.path())), texts);
    }
  }
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(kAssets) / ".." / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp") continue;
    const std::string source = ReadFile(entry.path());
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
      std::string text = (*it)[1].str();
      if (text.find('\\') == std::string::npos) texts.insert(text);
    }
  }
  texts.erase("");
  return {texts.begin(), texts.end()};
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

class SdlFontSubset : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!fs::exists(kFullFonts + "Andika-Regular.ttf")) {
      GTEST_SKIP() << "Debian's full Andika (fonts-sil-andika) is not installed";
    }
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    texts_ = TextsOfTheFamily();
  }
  void TearDown() override {
    if (TTF_WasInit()) TTF_Quit();
  }
  std::vector<std::string> texts_;
};

TEST_P(SdlFontSubset, HasEveryLetterOfTheFamilysTexts) {
  const std::string style = GetParam();
  TTF_Font* subset = TTF_OpenFont((kAssets + "/fonts/KidWordsReading-" + style + ".ttf").c_str(), 40);
  TTF_Font* full = TTF_OpenFont((kFullFonts + "Andika-" + style + ".ttf").c_str(), 40);
  ASSERT_TRUE(subset && full) << TTF_GetError();
  ASSERT_GT(texts_.size(), 1000u);
  std::set<char32_t> missing;
  for (const auto& text : texts_) {
    for (char32_t c : CodePoints(text)) {
      if (c < 0x20) continue;  // line breaks and tabs are layout, not glyphs
      if (!TTF_GlyphIsProvided32(subset, c)) missing.insert(c);
      // A letter the full font lacks would be a box either way.
      EXPECT_TRUE(TTF_GlyphIsProvided32(full, c)) << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << text << '"';
    }
  }
  std::ostringstream list;
  for (char32_t c : missing) list << " U+" << std::hex << static_cast<uint32_t>(c);
  EXPECT_TRUE(missing.empty()) << style << " lacks" << list.str();
  TTF_CloseFont(subset);
  TTF_CloseFont(full);
}

TEST_P(SdlFontSubset, DrawsEveryTextAsTheFullFont) {
  const std::string style = GetParam();
  // A small label, a button's text and a word under its picture.
  for (int pixels : {17, 32, 56}) {
    TTF_Font* subset = TTF_OpenFont((kAssets + "/fonts/KidWordsReading-" + style + ".ttf").c_str(), pixels);
    TTF_Font* full = TTF_OpenFont((kFullFonts + "Andika-" + style + ".ttf").c_str(), pixels);
    ASSERT_TRUE(subset && full) << TTF_GetError();
    EXPECT_EQ(TTF_FontHeight(subset), TTF_FontHeight(full));
    EXPECT_EQ(TTF_FontAscent(subset), TTF_FontAscent(full));
    EXPECT_EQ(TTF_FontLineSkip(subset), TTF_FontLineSkip(full));
    int differing = 0;
    for (const auto& text : texts_) {
      SDL_Surface* a = TTF_RenderUTF8_Blended(subset, text.c_str(), SDL_Color{20, 30, 40, 255});
      SDL_Surface* b = TTF_RenderUTF8_Blended(full, text.c_str(), SDL_Color{20, 30, 40, 255});
      ASSERT_TRUE(a && b) << TTF_GetError() << " for \"" << text << '"';
      bool same = a->w == b->w && a->h == b->h && a->format->format == b->format->format;
      for (int y = 0; same && y < a->h; ++y) {
        same = std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                           static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) == 0;
      }
      if (!same && ++differing <= 5) ADD_FAILURE() << style << ' ' << pixels << " px draws differently: \"" << text << '"';
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
    EXPECT_EQ(differing, 0) << "texts drawn differently at " << pixels << " px, of " << texts_.size();
    TTF_CloseFont(subset);
    TTF_CloseFont(full);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, SdlFontSubset, ::testing::Values("Regular", "Bold"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
