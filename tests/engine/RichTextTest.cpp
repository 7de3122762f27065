// Rich text: colour tags become coloured runs; anything else is shown as text.

#include <gtest/gtest.h>

#include "engine/RichText.hpp"
#include "support/ParamName.hpp"

namespace {

// The run count shows where the text was split, which the plain text alone cannot tell: a tag
// shown as text stays in one run with its surroundings.
struct RichCase {
  const char* markup;
  const char* plain;
  size_t runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, PlainTextAndRuns) {
  auto runs = engine::ParseRichText(GetParam().markup);
  EXPECT_EQ(engine::PlainText(GetParam().markup), GetParam().plain);
  EXPECT_EQ(runs.size(), GetParam().runs);
}

// The long case gives 8 runs: "You have mastered ", a break, "0", " of ", "41", " words", a break
// and the last line. In the nested case the inner closing tag ends only the inner colour, so a, b
// and c are three runs. A refused opening tag leaves its closing tag as text too.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "plain", 1}, RichCase{"", "", 0},
        RichCase{"<color=green>Correct! +10</color>", "Correct! +10", 1},
        RichCase{"You have mastered \n<color=green>0</color> of <color=#72d0f4>41</color> words\nLearn, play & collect points!",
                 "You have mastered \n0 of 41 words\nLearn, play & collect points!", 8},
        // Unknown or unbalanced tags are shown as they are.
        RichCase{"<b>bold</b>", "<b>bold</b>", 1}, RichCase{"<color=green>open", "<color=green>open", 1},
        RichCase{"close</color>", "close</color>", 1}, RichCase{"<color=nocolour>x</color>", "<color=nocolour>x</color>", 1},
        RichCase{"<color=#12345>x</color>", "<color=#12345>x</color>", 1}, RichCase{"<color=", "<color=", 1},
        RichCase{"a < b > c", "a < b > c", 1},
        RichCase{"<color=red>a<color=green>b</color>c</color>", "abc", 3}),
    [](const auto& info) { return ParamName(info.param.markup); });

// The uncoloured " and " between the tags is a run with no colour set, not one with a default
// colour. The size is asserted first because the indexing below relies on it.
TEST(RichTextColourTest, RunsCarryTheirColours) {
  auto runs = engine::ParseRichText("<color=red>Wrong! -5</color> and <color=#72d0f4>41</color>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, engine::Color::FromName("red"));
  EXPECT_FALSE(runs[1].color.has_value());
  EXPECT_EQ(runs[2].color->ToHex(), "#72d0f4");
}

// Neighbouring breaks are not merged: "a", break, break, "b" makes four runs.
TEST(RichTextColourTest, LineBreaksAreRunsOfTheirOwn) {
  auto runs = engine::ParseRichText("a\n\nb");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[1].lineBreak);
  EXPECT_TRUE(runs[2].lineBreak);
}

}  // namespace
