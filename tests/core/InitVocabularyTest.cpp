// Building the selected app's vocabulary at home-screen creation: categories
// from the catalogue every time, words from the catalogue or from the record.
#include <map>

#include "core/CoreTestSupport.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace {

using coretest::CoreTest;
using coretest::Ids;
using coretest::Values;
using GM = GlobalsManager;
using engine::Prefs;

// Exercises GlobalsManager::InitVocabulary, which fills categoryList and wordList for
// selectedAppID. The app id has to be set before the call. Categories come from the catalogue;
// words come from the record under "words" if it holds text, else from the catalogue. The return
// value tells the paths apart: "words init" for the default list, otherwise the stored text
// itself. Several tests save or reset the score in between and call it again, as a return to the
// home screen would.
class InitVocabularyTest : public CoreTest {};

TEST_F(InitVocabularyTest, BathroomAppWithNothingStored) {
  GM::selectedAppID = 55;
  EXPECT_EQ(GM::InitVocabulary(), "words init");

  ASSERT_EQ(GM::categoryList.size(), 3u);
  const Category expected[] = {{55, 1, "Easy", 15}, {55, 2, "Medium", 14}, {55, 3, "Hard", 12}};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(*GM::categoryList[i], expected[i]);

  ASSERT_EQ(GM::wordList.size(), 41u);
  // The spots sit mostly on the category borders. With 15, 14 and 12 words, the categories cover
  // indexes 0 to 14, 15 to 28 and 29 to 40.
  const struct {
    std::size_t index;
    int32_t category;
    int32_t id;
    const char* name;
  } spots[] = {{0, 1, 1, "bathtub"},      {14, 1, 15, "toothpaste"}, {15, 2, 1, "bath mat"},
               {24, 2, 10, "air freshener"}, {28, 2, 14, "laundry basket"}, {29, 3, 1, "bathroom cabinet"},
               {40, 3, 12, "faucet"}};
  for (const auto& s : spots) {
    EXPECT_EQ(*GM::wordList[s.index], Word(s.id, s.name, s.category, 0, 0, 0, 0, 0)) << "index " << s.index;
  }
  // Category by category, ids 1..n in list order.
  int32_t category = 1, next = 1;
  for (const auto& w : GM::wordList) {
    // A change of category may only step up by one and restarts the ids at 1. A skipped category,
    // or a return to an earlier one, fails the check below.
    if (w->wordCategoryID != category) {
      ++category;
      next = 1;
    }
    EXPECT_EQ(w->wordCategoryID, category);
    EXPECT_EQ(w->wordID, next++);
  }
  EXPECT_EQ(GM::GetTotalWordsCount(), 41);
  EXPECT_EQ(GM::GetTotalPoints(), 0);
  EXPECT_FALSE(Prefs::HasKey("words")) << "the default list is not saved";
}

// An empty text counts as nothing stored: no record is set aside and no line is logged. White
// space is treated differently, see WhiteSpaceIsARecordThatCannotBeRead.
TEST_F(InitVocabularyTest, EmptyStoredTextTakesTheDefaultPath) {
  Prefs::SetString("words", "");
  EXPECT_EQ(GM::InitVocabulary(), "words init");
  EXPECT_EQ(GM::wordList.size(), 41u);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

TEST_F(InitVocabularyTest, StoredRecordIsTakenAsStored) {
  // Two words only, not in catalogue order: not merged with the defaults.
  const std::string record =
      "{\"Items\":[{\"wordID\":9,\"wordName\":\"shaving foam\",\"wordCategoryID\":1,\"answeredCount\":4,"
      "\"correctCount\":1,\"wrongCount\":3,\"points\":-5,\"masteredShown\":0},{\"wordID\":1,\"wordName\":"
      "\"bathtub\",\"wordCategoryID\":1,\"answeredCount\":3,\"correctCount\":3,\"wrongCount\":0,\"points\":30,"
      "\"masteredShown\":1}]}";
  Prefs::SetString("words", record);
  EXPECT_EQ(GM::InitVocabulary(), record);
  EXPECT_EQ(Values(GM::wordList), (std::vector<Word>{Word(9, "shaving foam", 1, 4, 1, 3, -5, 0),
                                                     Word(1, "bathtub", 1, 3, 3, 0, 30, 1)}));
  EXPECT_EQ(GM::categoryList.size(), 3u);
  // The total adds up the categories' declared counts, 15 + 14 + 12 = 41, although the store holds
  // only the two recorded words.
  EXPECT_EQ(GM::GetTotalWordsCount(), 41) << "declared counts, not the record's";
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 1);
}

// Both paths must replace the lists and not append to them. The first two calls take the default
// list, the last two read the record saved in between.
TEST_F(InitVocabularyTest, RepeatedCallsDoNotDuplicate) {
  GM::InitVocabulary();
  GM::InitVocabulary();
  EXPECT_EQ(GM::categoryList.size(), 3u);
  EXPECT_EQ(GM::wordList.size(), 41u);

  GM::AddPoints(2, 1, true);
  GM::SaveWordValuesJSON();
  GM::InitVocabulary();
  GM::InitVocabulary();
  EXPECT_EQ(GM::categoryList.size(), 3u);
  EXPECT_EQ(GM::wordList.size(), 41u);
  // One right answer gives 10 points; a record loaded on top of the old words would change the sum
  // or the list size.
  EXPECT_EQ(GM::GetTotalPoints(), 10);
}

TEST_F(InitVocabularyTest, AppIdsWithAndWithoutVocabulary) {
  struct Case {
    int32_t appID;
    std::size_t categories;
    // Apps 10 and 41 have categories but no words, apps 24 and 47 have neither, and 56 and -1 lie
    // just outside the ids 0 to 55. All of them must yield empty lists without failing.
    std::size_t words;
  } const cases[] = {{55, 3, 41}, {10, 3, 0}, {41, 3, 0}, {24, 0, 0}, {47, 0, 0}, {56, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("app id " + std::to_string(c.appID));
    GM::ResetState();
    GM::selectedAppID = c.appID;
    EXPECT_EQ(GM::InitVocabulary(), "words init");
    EXPECT_EQ(GM::categoryList.size(), c.categories);
    EXPECT_EQ(GM::wordList.size(), c.words);
    for (const auto& category : GM::categoryList) EXPECT_EQ(category->appID, c.appID);
  }
}

TEST_F(InitVocabularyTest, EveryDefaultListMatchesItsDeclaredCounts) {
  for (int32_t appID = 0; appID < 56; ++appID) {
    SCOPED_TRACE("app id " + std::to_string(appID));
    GM::ResetState();
    GM::selectedAppID = appID;
    GM::InitVocabulary();
    // Apps without words may still declare categories, as app 10 does, so their counts cannot be
    // compared.
    if (GM::wordList.empty()) continue;
    std::map<int32_t, int32_t> counted;
    for (const auto& w : GM::wordList) {
      ++counted[w->wordCategoryID];
      EXPECT_EQ(w->masteredShown, 0);
    }
    for (const auto& category : GM::categoryList) {
      EXPECT_EQ(counted[category->categoryID], category->wordCount) << category->categoryName;
    }
  }
}

TEST_F(InitVocabularyTest, IdsAndStartingCountersComeFromTheCatalogue) {
  // App 3 lists its words out of id order; the ids travel with the words.
  GM::selectedAppID = 3;
  GM::InitVocabulary();
  ASSERT_EQ(GM::wordList.size(), 65u);
  EXPECT_EQ(GM::wordList[0]->wordName, "la pomme");
  EXPECT_EQ(GM::wordList[0]->wordID, 15);
  // The store keeps catalogue order, with "la pomme" (id 15) first, while this query returns the
  // category sorted by id, so "l'abricot" leads.
  const auto byId = GM::GetWordListByCategory(1);
  ASSERT_EQ(byId.size(), 21u);
  EXPECT_EQ(byId[0]->wordName, "l'abricot");
  EXPECT_EQ(byId[1]->wordName, "l'ananas");

  // App 43 starts with two words already mastered.
  GM::ResetState();
  GM::selectedAppID = 43;
  GM::InitVocabulary();
  // The catalogue's own counters are used and not zeroed: two mastered words at 30 points make 60.
  EXPECT_EQ(GM::GetTotalPoints(), 60);
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 2);
}

// Two spaces are not empty, so they go down the unreadable path: the text is returned and kept
// under "words.unreadable", and the default words are loaded.
TEST_F(InitVocabularyTest, WhiteSpaceIsARecordThatCannotBeRead) {
  Prefs::SetString("words", "  ");
  EXPECT_EQ(GM::InitVocabulary(), "  ");
  EXPECT_EQ(GM::wordList.size(), 41u);
  EXPECT_EQ(Prefs::GetString("words.unreadable"), "  ");
}

TEST_F(InitVocabularyTest, AfterResetScoreTheDefaultListComesBack) {
  GM::InitVocabulary();
  // Three right answers bring the word to 3 x 10 = 30 points, which is the mastering limit.
  for (int i = 0; i < 3; ++i) GM::AddPoints(1, 1, true);
  GM::SaveWordValuesJSON();
  GM::InitVocabulary();
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 1);

  GM::ResetScore();
  EXPECT_EQ(GM::InitVocabulary(), "words init");
  EXPECT_EQ(GM::GetTotalPoints(), 0);
  EXPECT_EQ(GM::GetTotalMasteredWordsCount(), 0);
  // With all points equal at 0 the words come out by id, and Limited cuts the 15 words of the
  // category to 10.
  EXPECT_EQ(Ids(GM::GetWordListByPoints(1, GM::enumWordOrder::Ascending, GM::enumWordLimit::Limited)),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
