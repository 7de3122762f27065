// Scene tests of the play review screen: one row per word of the category,
// most points first, with the row geometry of the content panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalsManager.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"
#include "support/SceneHarness.hpp"

namespace {

using GM = GlobalsManager;
using testing_support::SceneHarness;

// The tests give words of a category their points, open the review scene and compare the rows
// under panelWords with the expected order, texts and positions. SetUp starts each test from a
// fresh vocabulary with category 1 selected. Rows collects the visible rows in child order and Col
// reads one text column of a row, so an index into the rows is also the place in the sorted list.
class PlayReviewScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetState();
    GM::InitVocabulary();
    GM::selectedCategory = 1;
  }
  // The hidden template has the same name as the rows, so the check for being active is what
  // leaves it out. The pointers belong to the scene of the harness and must not be used after it
  // is gone. A missing panel is reported with EXPECT, because ASSERT cannot be used in a function
  // that returns a value.
  static std::vector<engine::Widget*> Rows(SceneHarness& h) {
    std::vector<engine::Widget*> rows;
    engine::Widget* content = h.Find("panelWords");
    EXPECT_NE(content, nullptr);
    if (!content) return rows;
    for (auto& child : content->Children()) {
      if (child->Name() == "rowTemplate" && child->ActiveInHierarchy()) rows.push_back(child.get());
    }
    return rows;
  }
  // A missing column gives a marker text, so the comparison fails with a readable message instead
  // of following a null pointer.
  static std::string Col(engine::Widget* row, int n) {
    engine::Widget* w = row->FindChild("col" + std::to_string(n));
    return w && w->text ? w->text->text : "<missing>";
  }
};

TEST_F(PlayReviewScreenTest, ListsEveryWordOfTheCategoryWithTheRowGeometry) {
  SceneHarness h("playReview");
  auto rows = Rows(h);
  ASSERT_EQ(rows.size(), 15u) << "also the words the last quiz did not ask";
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->rect.anchoredPosition.x, 225);
    // Rows are 120 apart: row 0 lies at -170 and row 14 at -170 - 1680 = -1850.
    EXPECT_EQ(rows[i]->rect.anchoredPosition.y, -170 - 120 * static_cast<float>(i));
  }
  engine::Widget* content = h.Find("panelWords");
  // 15 rows of 120 plus another 120 make 1920; without rows just that extra 120 is left.
  EXPECT_EQ(content->rect.sizeDelta.y, 1920);
  EXPECT_EQ(content->rect.sizeDelta.x, 0) << "the width follows the anchors";
  EXPECT_FLOAT_EQ(h.Find("scrollbar")->scrollbar->Value(), 1) << "the list shows from its top";
  int shown = 0;
  // Counts over the whole scene and not just the panel, so a template left visible elsewhere would
  // give 16.
  engine::SceneManager::VisitAll([&](engine::Widget& w) { shown += w.Name() == "rowTemplate" && w.ActiveInHierarchy(); });
  EXPECT_EQ(shown, 15) << "the template itself is never shown";
}

TEST_F(PlayReviewScreenTest, MostPointsFirstWithEqualPointsInStoreOrderAndMasteredAtThirty) {
  struct Row {
    int id, points;
    const char* mastered;
  };
  GM::GetWordByIDinCategory(1, 1)->points = 30;
  GM::GetWordByIDinCategory(2, 1)->points = 29;
  GM::GetWordByIDinCategory(3, 1)->points = -5;
  GM::GetWordByIDinCategory(4, 1)->points = 30;
  auto w5 = GM::GetWordByIDinCategory(5, 1);
  *w5 = Word(5, w5->wordName, 1, 7, 5, 2, 40, 1);
  const char* yes = "<color=green>Yes</color>";
  const char* no = "<color=red>No</color>";
  // Words 1 and 4 tie at 30 and keep their id order, and 29 is still one short of mastered.
  std::vector<Row> expected = {{5, 40, yes}, {1, 30, yes}, {4, 30, yes}, {2, 29, no}};
  // The ten words the test leaves alone have 0 points, so they come between 29 and -5.
  for (int id = 6; id <= 15; ++id) expected.push_back({id, 0, no});
  expected.push_back({3, -5, no});

  SceneHarness h("playReview");
  auto rows = Rows(h);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& e = expected[i];
    SCOPED_TRACE("row " + std::to_string(i));
    auto word = GM::GetWordByIDinCategory(e.id, 1);
    EXPECT_EQ(Col(rows[i], 1), word->wordName);
    EXPECT_EQ(Col(rows[i], 5), std::to_string(e.points));
    EXPECT_EQ(Col(rows[i], 6), e.mastered);
    EXPECT_EQ(rows[i]->FindChild("imgWord")->image->picturePath, "words/1/images/" + std::to_string(e.id));
  }
  // Row 0 is word 5, the one built above with the different counts 7, 5 and 2, so swapped columns
  // would show here.
  EXPECT_EQ(Col(rows[0], 2), "7");
  EXPECT_EQ(Col(rows[0], 3), "5");
  EXPECT_EQ(Col(rows[0], 4), "2");
}

TEST_F(PlayReviewScreenTest, ACategoryWithoutWordsGivesNoRows) {
  GM::selectedCategory = 7;
  SceneHarness h("playReview");
  EXPECT_TRUE(Rows(h).empty());
  EXPECT_EQ(h.Find("panelWords")->rect.sizeDelta.y, 120);
}

TEST_F(PlayReviewScreenTest, ButtonsLeadToANewQuizOrHomeAndTheBackKeyDoesNothing) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"btnPlay", "play"}, Case{"btnHome", "start"}}) {
    SCOPED_TRACE(c.button);
    SceneHarness h("playReview");
    h.Key(engine::Key::Escape);
    EXPECT_EQ(h.SceneName(), "playReview");
    h.Click(c.button);
    EXPECT_EQ(h.SceneName(), c.scene);
  }
}

}  // namespace
