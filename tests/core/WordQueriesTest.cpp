// Queries over the word store: order (stable both ways), limits, unknown
// categories, totals, mastery and the sharing of records with the store.
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>

#include "core/CoreTestSupport.hpp"
#include "engine/Random.hpp"

namespace {

using coretest::AppendCategory;
using coretest::CoreTest;
using coretest::Ids;
using coretest::Keys;
using coretest::SetStore;
using GM = GlobalsManager;
using Order = GM::enumWordOrder;
using Limit = GM::enumWordLimit;
using IdList = std::vector<int32_t>;

class WordQueriesTest : public CoreTest {
 protected:
  // Arguments are app, category id, name and declared word count. The counts add up to 41, which
  // the total words test relies on.
  void AddCategories() {
    GM::categoryList.push_back(std::make_shared<Category>(55, 1, "Easy", 15));
    GM::categoryList.push_back(std::make_shared<Category>(55, 2, "Medium", 14));
    GM::categoryList.push_back(std::make_shared<Category>(55, 3, "Hard", 12));
  }
};

// All points are 0, so only the handling of ties is visible. Sorting ascending and then reversing
// would give 15 down to 6 for the descending call instead of 1 to 10.
TEST_F(WordQueriesTest, EqualPointsKeepStoreOrderInBothDirections) {
  AppendCategory(1, 15);
  EXPECT_EQ(Ids(GM::GetWordListByPoints(1, Order::Ascending, Limit::Limited)), (IdList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Ids(GM::GetWordListByPoints(1, Order::Descending, Limit::Limited)), (IdList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(WordQueriesTest, SortsByPointsWithTiesInStoreOrder) {
  // Store order is not id order here, so a sort by id would show.
  SetStore({{1, 4, 5}, {1, 2, 0}, {1, 5, 5}, {1, 1, -5}, {1, 3, 0}, {2, 1, 100}});
  // Words 4 and 5 tie at 5 points and words 2 and 3 at 0; each pair keeps its store order, and
  // word 1 with -5 comes last. The 100 points of category 2 stay out.
  EXPECT_EQ(Ids(GM::GetWordListByPoints(1, Order::Descending, Limit::NoLimit)), (IdList{4, 5, 2, 3, 1}));
  EXPECT_EQ(Ids(GM::GetWordListByPoints(1, Order::Ascending, Limit::NoLimit)), (IdList{1, 2, 3, 4, 5}));
  // The stats mix all categories, highest first, ties in store order.
  EXPECT_EQ(Keys(GM::GetStats()), (std::vector<std::pair<int32_t, int32_t>>{
                                      {2, 1}, {1, 4}, {1, 5}, {1, 2}, {1, 3}, {1, 1}}));
}

TEST_F(WordQueriesTest, LimitsCutAtTenWords) {
  struct Case {
    int32_t size;
    std::size_t limited;
  } const cases[] = {{7, 7}, {10, 10}, {12, 10}, {15, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("category of " + std::to_string(c.size));
    // Only the word list has to be emptied between cases; otherwise the words of the previous size
    // would still be counted in category 1.
    GM::wordList.clear();
    AppendCategory(2, 3);  // a neighbour the queries must not pick up
    AppendCategory(1, c.size);
    const auto n = static_cast<std::size_t>(c.size);
    for (Order order : {Order::Ascending, Order::Descending}) {
      EXPECT_EQ(GM::GetWordListByPoints(1, order, Limit::Limited).size(), c.limited);
      EXPECT_EQ(GM::GetWordListByPoints(1, order, Limit::NoLimit).size(), n);
    }
    const auto random = GM::GetRandomWordListByCategory(1);
    EXPECT_EQ(random.size(), c.limited);
    // The size alone would not reveal a repeated word, so the ids are collected in a set and the
    // two sizes compared.
    std::set<int32_t> distinct;
    for (const auto& w : random) {
      EXPECT_EQ(w->wordCategoryID, 1);
      distinct.insert(w->wordID);
    }
    EXPECT_EQ(distinct.size(), random.size()) << "a word drawn twice";
    EXPECT_EQ(GM::GetWordListByCategory(1).size(), n);
  }
}

TEST_F(WordQueriesTest, OtherEnumValuesMeanAscendingAndLimited) {
  SetStore({{1, 1, 30}, {1, 2, 10}, {1, 3, 20}});
  AppendCategory(1, 12);  // ids 1..12 again at 0 points: fine for the order check
  // Neither value is a named member of its enum. The store holds 15 words, twelve of them at 0
  // points: descending order would begin with 30, and no limit would return all 15 instead of 10.
  const auto words = GM::GetWordListByPoints(1, static_cast<Order>(7), static_cast<Limit>(-1));
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words.front()->points, 0);
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end(),
                             [](const auto& a, const auto& b) { return a->points < b->points; }));
}

// An even draw takes each word in about half of the calls, so missing one in all 200 is
// practically impossible. The bound on the first places is loose for the same reason: it must not
// fail by chance.
TEST_F(WordQueriesTest, RandomSelectionCoversEveryWordAndOrder) {
  // 20 words, 10 drawn: over many calls every word is picked at some point
  // and the first place is not always the same word.
  AppendCategory(1, 20);
  std::map<int32_t, int> picked;
  std::set<int32_t> firsts;
  for (int i = 0; i < 200; ++i) {
    const auto words = GM::GetRandomWordListByCategory(1);
    for (const auto& w : words) ++picked[w->wordID];
    firsts.insert(words.front()->wordID);
  }
  EXPECT_EQ(picked.size(), 20u);
  EXPECT_GT(firsts.size(), 5u);
}

TEST_F(WordQueriesTest, RandomSelectionLeavesTheEngineGeneratorAlone) {
  AppendCategory(1, 12);
  engine::Random::Seed(99);
  // This is the number the engine generator gives straight after seeding. After seeding again and
  // drawing words, the same number must come out; had the selection used up a value of that
  // generator, a later one would appear.
  const int32_t expected = engine::Random::Range(0, 1000000);
  engine::Random::Seed(99);
  (void)GM::GetRandomWordListByCategory(1);
  EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

// Although the selection takes nothing from the engine generator, seeding the engine must also
// restart the selection's own sequence.
TEST_F(WordQueriesTest, RandomSelectionRepeatsUnderTheSameSeed) {
  AppendCategory(1, 20);
  auto ids = [] {
    std::vector<int32_t> out;
    // Three calls give 30 ids, which makes it practically impossible for seeds 7 and 8 to agree by
    // accident.
    for (int call = 0; call < 3; ++call) {
      for (const auto& w : GM::GetRandomWordListByCategory(1)) out.push_back(w->wordID);
    }
    return out;
  };
  engine::Random::Seed(7);
  const auto first = ids();
  engine::Random::Seed(7);
  EXPECT_EQ(ids(), first);
  engine::Random::Seed(8);
  EXPECT_NE(ids(), first);
}

TEST_F(WordQueriesTest, UnknownCategoryGivesNothing) {
  AddCategories();
  AppendCategory(1, 15);
  // Categories, words and a selection are all filled in, so the empty results come from the
  // unknown id and not from an empty store.
  GM::selectedList = {1, 2, 3};
  EXPECT_TRUE(GM::GetWordListByCategory(9).empty());
  EXPECT_TRUE(GM::GetRandomWordListByCategory(9).empty());
  EXPECT_TRUE(GM::GetWordListByPoints(9, Order::Descending, Limit::NoLimit).empty());
  EXPECT_TRUE(GM::GetWordListByPoints(9, Order::Ascending, Limit::Limited).empty());
  EXPECT_TRUE(GM::GetSelectedWordListByCategory(9).empty());
  EXPECT_EQ(GM::GetWordByIDinCategory(1, 9), nullptr);
  EXPECT_EQ(GM::GetCategoryName(9), "");
  EXPECT_EQ(GM::GetCategoryWordsCount(9), 0);
}

TEST_F(WordQueriesTest, CategoryQueriesReadOnlyTheSelectedApp) {
  // The other app's category has the same id 1 and stands first, so a lookup by id alone would
  // return "Other app" and the total would be 140 instead of 41.
  GM::categoryList.push_back(std::make_shared<Category>(3, 1, "Other app", 99));
  AddCategories();
  EXPECT_EQ(GM::GetCategoryName(1), "Easy");
  EXPECT_EQ(GM::GetCategoryWordsCount(3), 12);
  // Declared counts, whatever the word list holds.
  AppendCategory(1, 2);
  EXPECT_EQ(GM::GetTotalWordsCount(), 41);
}

TEST_F(WordQueriesTest, ByCategoryIsInIdOrder) {
  // Category 1 is stored as 3, 1, 2, so plain filtering would not pass: this query sorts by id,
  // unlike the selected words, which keep store order.
  SetStore({{1, 3}, {2, 1}, {1, 1}, {1, 2}});
  EXPECT_EQ(Ids(GM::GetWordListByCategory(1)), (IdList{1, 2, 3}));
}

TEST_F(WordQueriesTest, SelectedWordsInStoreOrderEachOnce) {
  SetStore({{1, 5}, {2, 2}, {1, 2}, {1, 7}, {1, 9}});
  // The selection is out of order, names 2 twice and includes 42, which no category has. The store
  // is walked and the selection only asked, so order and duplicates in it have no effect. It holds
  // bare ids, so the same list also picks word 2 of category 2.
  GM::selectedList = {9, 2, 2, 5, 42};
  EXPECT_EQ(Ids(GM::GetSelectedWordListByCategory(1)), (IdList{5, 2, 9}));
  EXPECT_EQ(Keys(GM::GetSelectedWordListByCategory(2)), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
}

TEST_F(WordQueriesTest, WordKeyNeedsBothIds) {
  SetStore({{1, 4, 10}, {2, 4, 20}, {2, 4, 99}});
  EXPECT_EQ(GM::GetWordByIDinCategory(4, 1)->points, 10);
  EXPECT_EQ(GM::GetWordByIDinCategory(4, 2)->points, 20) << "the first in store order";
  EXPECT_EQ(GM::GetWordByIDinCategory(5, 1), nullptr);
}

TEST_F(WordQueriesTest, TotalsAndMastery) {
  // The first three checks run before anything is stored: empty lists give 0.
  EXPECT_EQ(GM::GetTotalPoints(), 0);
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 0);
  EXPECT_EQ(GM::GetTotalWordsCount(), 0);

  SetStore({{1, 1, 29}, {1, 2, 30}, {2, 1, -25}, {3, 1, -40}, {3, 2, 31}});
  EXPECT_EQ(GM::GetTotalPoints(), 25);
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 2) << "30 is mastered, 29 is not";
  // The change is made directly on the record, and the sum follows at once: 25 - 31 - 60 = -66. A
  // negative total is not cut off at 0.
  GM::wordList[4]->points = -60;
  EXPECT_EQ(GM::GetTotalPoints(), -66);
}

TEST_F(WordQueriesTest, TotalPointsWrapAtTheLimits) {
  SetStore({{1, 1, std::numeric_limits<int32_t>::max()}, {1, 2, 10}});
  // The largest value plus 10 passes the top: one step reaches the minimum, the other nine give
  // minimum + 9.
  EXPECT_EQ(GM::GetTotalPoints(), std::numeric_limits<int32_t>::min() + 9);
}

// Queries hand out the store's own records, not copies. Writing through a result therefore changes
// totals, mastery and stats, and callers must not treat a result as a private snapshot.
TEST_F(WordQueriesTest, ResultsShareTheStoreRecords) {
  SetStore({{1, 1}, {1, 2}, {2, 1}});
  auto fromCategory = GM::GetWordListByCategory(1);
  fromCategory[1]->points = 45;
  EXPECT_EQ(GM::GetTotalPoints(), 45);
  EXPECT_EQ(GM::GetStats().front(), fromCategory[1]);
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 1);
  EXPECT_EQ(GM::GetWordByIDinCategory(2, 1).get(), GM::wordList[1].get());
  // Category 2 has a single word, so even the random selection has a known first element.
  EXPECT_EQ(GM::GetRandomWordListByCategory(2).front().get(), GM::wordList[2].get());
}

TEST_F(WordQueriesTest, RecordsTakenBeforeAReloadAreDetached) {
  SetStore({{1, 1, 10}, {1, 2}});
  GM::SaveWordValuesJSON();
  // This pointer keeps the old record alive while loading puts new records in the store. A use
  // count of 1 then proves that the store has let go of it.
  auto before = GM::GetWordByIDinCategory(1, 1);
  GM::LoadWordValuesJSON();
  before->points = 500;  // still alive, but no longer the store's
  EXPECT_EQ(before.use_count(), 1);
  EXPECT_EQ(GM::GetWordByIDinCategory(1, 1)->points, 10);
  EXPECT_EQ(GM::GetTotalPoints(), 10);
  // Saving writes from the store's records, so the 500 set on the detached one must not reach the
  // text.
  EXPECT_EQ(GM::SaveWordValuesJSON().find("500"), std::string::npos);
}

TEST_F(WordQueriesTest, ShuffleKeepsTheElementsAndReachesEveryOrder) {
  std::vector<int> empty;
  GM::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  GM::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});

  std::map<std::vector<int>, int> seen;
  // With six orders, 600 rounds give about 100 each. Asking for more than 50 leaves wide room for
  // chance but still catches an order that hardly ever comes up.
  for (int i = 0; i < 600; ++i) {
    std::vector<int> v{1, 2, 3};
    GM::Shuffle(v);
    ++seen[v];
  }
  EXPECT_EQ(seen.size(), 6u) << "every order of three elements";
  for (const auto& [order, count] : seen) EXPECT_GT(count, 50) << "far from uniform";

  std::array<std::string, 5> words{"a", "b", "c", "d", "e"};
  // The span form shuffles the array in place. Sorting afterwards and comparing shows that no
  // element was lost or doubled.
  GM::Shuffle(std::span<std::string>(words));
  std::sort(words.begin(), words.end());
  EXPECT_EQ(words, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));
}

}  // namespace
