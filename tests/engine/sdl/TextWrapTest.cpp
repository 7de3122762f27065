/*
 * Checks how WrapRichText splits marked-up text into lines, with a byte-counting measure in place
 * of a font so that each expected break can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/sdl/TextCache.hpp"

namespace engine::sdl {
namespace {

// Every byte 10 pixels wide: widths are easy to count.
int Measure(const std::string& s) { return static_cast<int>(s.size()) * 10; }

std::vector<std::string> Lines(const std::string& markup, int width, bool* allFit = nullptr) {
  std::vector<LaidOutLine> lines;
  bool fit = WrapRichText(markup, Color::White(), width, Measure, lines);
  if (allFit) *allFit = fit;
  std::vector<std::string> out;
  for (const auto& l : lines) {
    std::string text;
    for (const auto& s : l.spans) text += s.text;
    out.push_back(text);
    // The reported width must equal that of the joined spans, so a space dropped at a break may
    // not be counted.
    EXPECT_EQ(l.width, Measure(text)) << text;
  }
  return out;
}

// At width 70, "a bb" takes 40 and adding " ccc" would make 80, so the line ends there.
TEST(SdlTextWrap, BreaksAtSpacesWithinTheWidth) {
  struct Case {
    const char* markup;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"tooth brush", 200, {"tooth brush"}},
      {"tooth brush", 100, {"tooth", "brush"}},
      {"a bb ccc dddd", 70, {"a bb", "ccc", "dddd"}},
      {"one\ntwo three", 500, {"one", "two three"}},  // the author's line break
      {"one  \n  two", 500, {"one", "two"}},           // spaces at line ends go
      {"", 100, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.markup, c.width), c.lines) << c.markup;
}

TEST(SdlTextWrap, ColouredPartsOfOneWordStayTogether) {
  // "Points: 12" where the number is coloured: no break between "1" and "2".
  EXPECT_EQ(Lines("ab <color=green>1</color>2", 30), (std::vector<std::string>{"ab", "12"}));
  std::vector<LaidOutLine> lines;
  WrapRichText("plain <color=red>red</color> plain", Color::White(), 1000, Measure, lines);
  // Stops here on a wrong count, since the indexing below would run past the end.
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].spans.size(), 3u);
  EXPECT_EQ(lines[0].spans[1].text, "red");
  EXPECT_EQ(lines[0].spans[1].color, *Color::FromName("red"));
  EXPECT_EQ(lines[0].spans[0].color, Color::White());
}

TEST(SdlTextWrap, WordWiderThanTheLineIsReported) {
  bool fit = true;
  // The long word needs 120 of 60 pixels: it stays whole on its own line and the result turns
  // false.
  EXPECT_EQ(Lines("hi toothbrushes", 60, &fit), (std::vector<std::string>{"hi", "toothbrushes"}));
  EXPECT_FALSE(fit);
  Lines("hi there", 60, &fit);
  EXPECT_TRUE(fit);
}

}  // namespace
}  // namespace engine::sdl
