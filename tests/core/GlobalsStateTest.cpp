// The shared state starts (and restarts) from its designed initial values,
// and the records keep their field order.
#include <type_traits>

#include "core/CoreTestSupport.hpp"

namespace {

using coretest::CoreTest;
using GM = GlobalsManager;

// Pins the shared static state of GlobalsManager and the layout of its records. The static_asserts
// fix the enums' 32-bit type and some of their numbers at compile time. The fixture tests then
// overwrite the state, call ResetState and compare with the initial values, while the record test
// checks constructor argument order. Since the state is shared by the whole process, the CoreTest
// base resets it before and after each fixture test.
static_assert(std::is_same_v<std::underlying_type_t<GM::enumGameType>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GM::enumWordOrder>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GM::enumWordLimit>, int32_t>);
static_assert(static_cast<int32_t>(GM::enumGameType::Play) == 1);
static_assert(static_cast<int32_t>(GM::enumWordOrder::Ascending) == 1);
static_assert(static_cast<int32_t>(GM::enumWordLimit::NoLimit) == 1);
// The state is reached through the class name, so code that tries to default-construct a
// GlobalsManager should not compile.
static_assert(!std::is_default_constructible_v<GlobalsManager>);

class GlobalsStateTest : public CoreTest {};

// The values written here differ from the initial ones, so a field that ResetState forgets shows
// up as a failure. A new shared field needs a line in both halves: one that changes it and one
// that checks it.
TEST_F(GlobalsStateTest, ResetStateRestoresEveryInitialValue) {
  // Scribble over everything a screen may write, then reset.
  GM::gameType = GM::enumGameType::Play;
  GM::wordOrder = GM::enumWordOrder::Ascending;
  GM::wordLimit = GM::enumWordLimit::NoLimit;
  GM::showTestAdmob = true;
  GM::selectedAppID = 3;
  GM::appIDs[4] = 99;
  GM::appAndroidIds[55] = "x";
  GM::appTitles[55] = "x";
  GM::currentWordNo = 7;
  GM::selectedCategory = 3;
  GM::resourcePath = "other";
  coretest::SetStore({{1, 1}});
  GM::categoryList.push_back(std::make_shared<Category>(55, 1, "Easy", 15));
  GM::selectedList = {1, 2};
  GM::wordCount = 12;
  GM::plusPoint = 1;
  GM::minusPoint = 1;
  GM::masterPoints = 1;
  GM::playPoint = 40;
  GM::playQuestionMax = 3;
  GM::playQuestionCurrent = 4;
  GM::playCorrectCount = 5;
  GM::playWrongCount = 6;
  GM::wordSoundStatus = 0;
  GM::systemSoundStatus = 0;
  GM::rateReminderFreq = 2;
  GM::bannerIds[55] = GM::intersIds[55] = GM::rewardIds[55] = "x";

  GM::ResetState();

  EXPECT_EQ(GM::gameType, GM::enumGameType::Learn);
  EXPECT_EQ(GM::wordOrder, GM::enumWordOrder::Descending);
  EXPECT_EQ(GM::wordLimit, GM::enumWordLimit::Limited);
  EXPECT_FALSE(GM::showTestAdmob);
  // The initial app id is set per build, so it is compared with the macro and not with a number.
  EXPECT_EQ(GM::selectedAppID, KIDWORDS_APP_ID);
  EXPECT_EQ(GM::appIDs[4], 4);
  EXPECT_EQ(GM::appAndroidIds[55], "org.kidwords.bathroom.en");
  EXPECT_EQ(GM::appTitles[55], "Bathroom in English");
  EXPECT_EQ(GM::currentWordNo, 1);
  EXPECT_EQ(GM::selectedCategory, 1);
  EXPECT_EQ(GM::resourcePath, "words");
  EXPECT_TRUE(GM::wordList.empty());
  EXPECT_TRUE(GM::categoryList.empty());
  EXPECT_TRUE(GM::selectedList.empty());
  EXPECT_EQ(GM::wordCount, 0);
  EXPECT_EQ(GM::plusPoint, 10);
  EXPECT_EQ(GM::minusPoint, -5);
  EXPECT_EQ(GM::masterPoints, 30);
  EXPECT_EQ(GM::playPoint, 0);
  EXPECT_EQ(GM::playQuestionMax, 10);
  EXPECT_EQ(GM::playQuestionCurrent, 0);
  EXPECT_EQ(GM::playCorrectCount, 0);
  EXPECT_EQ(GM::playWrongCount, 0);
  EXPECT_EQ(GM::wordSoundStatus, 1);
  EXPECT_EQ(GM::systemSoundStatus, 1);
  EXPECT_EQ(GM::rateReminderFreq, 10);
  // The ad columns are compared with the registry they are filled from, so a changed unit id needs
  // no edit here.
  EXPECT_EQ(GM::bannerIds[55], core::BannerIdColumn()[55]);
  EXPECT_EQ(GM::intersIds[55], core::InterstitialIdColumn()[55]);
  EXPECT_EQ(GM::rewardIds[55], core::RewardIdColumn()[55]);
}

TEST_F(GlobalsStateTest, AppIdsAreTheirOwnIndex) {
  for (std::size_t i = 0; i < GM::appIDs.size(); ++i) EXPECT_EQ(GM::appIDs[i], static_cast<int32_t>(i));
}

// Code may hold a pointer to one of these lists across a reset. The reset therefore has to empty
// the list in place, and the address must still lead to the live, now empty, list.
TEST_F(GlobalsStateTest, ListsKeepTheirObjectsAcrossReset) {
  auto* categories = &GM::categoryList;
  auto* selected = &GM::selectedList;
  GM::selectedList.push_back(3);
  GM::ResetState();
  EXPECT_EQ(categories, &GM::categoryList);
  EXPECT_EQ(selected, &GM::selectedList);
  EXPECT_TRUE(GM::selectedList.empty());
}

TEST(RecordsTest, ConstructorsTakeFieldsInDeclarationOrder) {
  const Word blank;
  EXPECT_EQ(blank, Word(0, "", 0, 0, 0, 0, 0, 0));

  // Neighbouring arguments differ, so two swapped counters would be noticed; the negative points
  // show that the sign is kept.
  const Word w(1, "bathtub", 2, 3, 4, 5, -6, 1);
  EXPECT_EQ(w.wordID, 1);
  EXPECT_EQ(w.wordName, "bathtub");
  EXPECT_EQ(w.wordCategoryID, 2);
  EXPECT_EQ(w.answeredCount, 3);
  EXPECT_EQ(w.correctCount, 4);
  EXPECT_EQ(w.wrongCount, 5);
  EXPECT_EQ(w.points, -6);
  EXPECT_EQ(w.masteredShown, 1);

  const Category blankCategory;
  EXPECT_EQ(blankCategory.appID, 0);
  EXPECT_EQ(blankCategory.categoryID, 0);
  EXPECT_EQ(blankCategory.categoryName, "");
  EXPECT_EQ(blankCategory.wordCount, 0);

  const Category c(55, 3, "Hard", 12);
  EXPECT_EQ(c.appID, 55);
  EXPECT_EQ(c.categoryID, 3);
  EXPECT_EQ(c.categoryName, "Hard");
  EXPECT_EQ(c.wordCount, 12);
}

}  // namespace
