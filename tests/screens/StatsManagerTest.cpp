// The stats table: one row per word of the app, highest points first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/SceneHarness.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

using testing_support::SceneHarness;

// The vocabulary is loaded here and not by the stats screen, which shows GlobalsManager::wordList
// as it finds it. Tests therefore change the words before calling Boot.
class StatsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalsManager::ResetState();
    GlobalsManager::InitVocabulary();
  }

  void Boot() { h = std::make_unique<SceneHarness>("stats"); }
  engine::Widget& Panel() { return *h->Find("panelWords"); }
  /// The word rows, in the order they were placed.
  std::vector<engine::Widget*> Rows() {
    std::vector<engine::Widget*> rows;
    for (const auto& c : Panel().Children()) {
      // Rows are copies that keep the template's name, so name and active state together pick them
      // out among the panel's direct children. The pointers stay owned by the panel.
      if (c->Name() == "rowTemplate" && c->ActiveSelf()) rows.push_back(c.get());
    }
    return rows;
  }
  static std::string Cell(engine::Widget* row, const char* name) { return row->FindChild(name)->text->text; }
  static std::string Picture(engine::Widget* row) { return row->FindChild("imgWord")->image->picturePath; }

  std::unique_ptr<SceneHarness> h;
};

TEST_F(StatsManagerTest, EveryWordGetsARowInTheTable) {
  Boot();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 41u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->rect.anchoredPosition.x, 225) << i;
    // Rows are 120 apart going down from -170, so the last, with index 40, sits at -170 - 4800 =
    // -4970. The panel is one row height taller than its rows: 41 * 120 + 120 = 5040.
    EXPECT_EQ(rows[i]->rect.anchoredPosition.y, -170.0f - 120.0f * static_cast<float>(i)) << i;
  }
  EXPECT_EQ(rows.back()->rect.anchoredPosition.y, -4970);
  EXPECT_EQ(Panel().rect.sizeDelta.x, 0);
  EXPECT_EQ(Panel().rect.sizeDelta.y, 5040);
  // The template stays hidden; the table opens at its top.
  engine::Widget* templ = nullptr;
  // The template hangs directly under the root, outside the panel. A search by name could return
  // one of the rows instead, and the harness would skip the template because it is inactive.
  for (const auto& c : engine::SceneManager::ActiveScene()->Root().Children()) {
    if (c->Name() == "rowTemplate") templ = c.get();
  }
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->ActiveSelf());
  // A scrollbar value of 1 goes with a scroll offset of 0: both mean the top of the table.
  EXPECT_EQ(h->Find("scrollbar")->scrollbar->Value(), 1);
  EXPECT_EQ(h->Find("scrollWords")->scroll->offset, 0);
}

// 30 and 29 points sit on either side of the mastery limit, so the first row says Yes and the
// second No. The word with -5 falls below the untouched words at 0 and ends up last.
TEST_F(StatsManagerTest, RowsShowCountersPointsAndMasteryMostPointsFirst) {
  auto set = [](int32_t id, int32_t cat, int32_t answered, int32_t right, int32_t wrong, int32_t points) {
    auto w = GlobalsManager::GetWordByIDinCategory(id, cat);
    w->answeredCount = answered;
    w->correctCount = right;
    w->wrongCount = wrong;
    w->points = points;
  };
  set(3, 1, 3, 3, 0, 30);
  set(4, 2, 5, 3, 2, 29);
  set(2, 3, 1, 0, 1, -5);
  // Differs from the categories of the first two rows, so a picture path built from the selected
  // category would show up as wrong.
  GlobalsManager::selectedCategory = 3;
  Boot();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 41u);
  const auto word = [](int32_t id, int32_t cat) { return GlobalsManager::GetWordByIDinCategory(id, cat)->wordName; };
  EXPECT_EQ(Cell(rows[0], "col1"), word(3, 1));
  EXPECT_EQ(Cell(rows[0], "col2"), "3");
  EXPECT_EQ(Cell(rows[0], "col3"), "3");
  EXPECT_EQ(Cell(rows[0], "col4"), "0");
  EXPECT_EQ(Cell(rows[0], "col5"), "30");
  EXPECT_EQ(Cell(rows[0], "col6"), "<color=green>Yes</color>");
  EXPECT_EQ(Cell(rows[1], "col1"), word(4, 2));
  EXPECT_EQ(Cell(rows[1], "col4"), "2");
  EXPECT_EQ(Cell(rows[1], "col6"), "<color=red>No</color>");
  EXPECT_EQ(Cell(rows[40], "col1"), word(2, 3));
  EXPECT_EQ(Cell(rows[40], "col5"), "-5");
  // Pictures come from each word's own category, not the one picked last.
  EXPECT_EQ(Picture(rows[0]), "words/1/images/3");
  EXPECT_EQ(Picture(rows[1]), "words/2/images/4");
  // Equal points keep store order: the rest of category 1 first, word 1 onwards.
  EXPECT_EQ(Picture(rows[2]), "words/1/images/1");
  EXPECT_EQ(Picture(rows[3]), "words/1/images/2");
  // The other words of category 1 fill rows 2 to 15, since its word 3 has moved to the top;
  // category 2 starts right after them.
  EXPECT_EQ(Picture(rows[16]), "words/2/images/1");
}

TEST_F(StatsManagerTest, AnEmptyWordListGivesAnEmptyTable) {
  GlobalsManager::wordList.clear();
  Boot();
  EXPECT_TRUE(Rows().empty());
  // No rows leave just the extra row height: 0 * 120 + 120.
  EXPECT_EQ(Panel().rect.sizeDelta.y, 120);
}

}  // namespace
