// Scoring of one answer, and the reset of everything stored.
#include <limits>

#include "core/CoreTestSupport.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"

namespace {

using coretest::CoreTest;
using coretest::SetStore;
using GM = GlobalsManager;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class ScoringTest : public CoreTest {};

// Mastery follows the current points and can be lost again: 20 + 10 = 30 reaches it, while 30 - 5
// = 25 drops below. Points may go negative, as 0 - 5 = -5 shows.
TEST_F(ScoringTest, OneAnswerMovesPointsAndCounters) {
  struct Case {
    int32_t startPoints;
    bool isCorrect;
    int32_t points;
    bool mastered;
  } const cases[] = {
      {0, false, -5, false},
      {0, true, 10, false},
      {25, true, 35, true},
      {30, false, 25, false},
      {20, true, 30, true},
      {-20, false, -25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.startPoints) + (c.isCorrect ? ", right" : ", wrong"));
    // The play totals add up over calls, so without this reset the second case would not find
    // playPoint at exactly 10 or -5.
    GM::ResetState();
    SetStore({{1, 3, c.startPoints}});
    // Mind the order of the ids: SetStore rows are category, word, points, but AddPoints takes the
    // word first and then the category.
    GM::AddPoints(3, 1, c.isCorrect);
    const Word& w = *GM::wordList[0];
    EXPECT_EQ(w.points, c.points);
    EXPECT_EQ(w.answeredCount, 1);
    EXPECT_EQ(w.correctCount, c.isCorrect ? 1 : 0);
    EXPECT_EQ(w.wrongCount, c.isCorrect ? 0 : 1);
    EXPECT_EQ(GM::playPoint, c.isCorrect ? 10 : -5);
    EXPECT_EQ(GM::playCorrectCount, c.isCorrect ? 1 : 0);
    EXPECT_EQ(GM::playWrongCount, c.isCorrect ? 0 : 1);
    EXPECT_EQ(GM::GetTotalMasteredWordsCount(), c.mastered ? 1 : 0);
  }
}

TEST_F(ScoringTest, AQuizOfSevenRightAndThreeWrong) {
  SetStore({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
  const bool answers[] = {true, false, true, true, false, true, true, false, true, true};
  // The ten answers go round words 1 to 4. Word 1 gets right, wrong, right (15 points), word 2
  // ends at 15, word 3 at 20 and word 4 at 5, which together make the 55 expected for both the
  // quiz and the store.
  for (int i = 0; i < 10; ++i) GM::AddPoints(1 + i % 4, 1, answers[i]);
  EXPECT_EQ(GM::playPoint, 55);
  EXPECT_EQ(GM::playCorrectCount, 7);
  EXPECT_EQ(GM::playWrongCount, 3);
  for (const auto& w : GM::wordList) {
    EXPECT_EQ(w->answeredCount, w->correctCount + w->wrongCount);
    EXPECT_EQ(w->points, 10 * w->correctCount - 5 * w->wrongCount);
  }
  EXPECT_EQ(GM::GetTotalPoints(), 55);
}

TEST_F(ScoringTest, OnlyTheKeyedWordChangesAndNothingElse) {
  // Same word id in another category is another word.
  SetStore({{2, 4}, {1, 4}, {1, 5}});
  // These three get values other than their defaults, so a call that reset them would be noticed.
  GM::wordList[1]->masteredShown = 1;
  GM::playQuestionCurrent = 6;
  GM::selectedList = {4};
  GM::AddPoints(4, 1, true);
  EXPECT_EQ(GM::wordList[0]->points, 0);
  EXPECT_EQ(GM::wordList[0]->answeredCount, 0);
  EXPECT_EQ(GM::wordList[1]->points, 10);
  EXPECT_EQ(GM::wordList[2]->points, 0);
  EXPECT_EQ(GM::wordList[1]->masteredShown, 1);
  EXPECT_EQ(GM::playQuestionCurrent, 6);
  EXPECT_EQ(GM::selectedList, std::vector<int32_t>{4});
  EXPECT_FALSE(engine::Prefs::HasKey("words")) << "saving is the caller's business";
}

// The word must be found before anything is counted: a miss leaves the play totals at 0 too, and
// only a log line tells of it.
TEST_F(ScoringTest, UnknownWordScoresNothing) {
  SetStore({{1, 1}});
  GM::AddPoints(1, 2, true);
  EXPECT_EQ(GM::wordList[0]->answeredCount, 0);
  EXPECT_EQ(GM::playPoint, 0);
  EXPECT_EQ(GM::playCorrectCount, 0);
  EXPECT_EQ(engine::Log::TakeLines(), std::vector<std::string>{"AddPoints: no word 1 in category 2"});
}

TEST_F(ScoringTest, ArithmeticWrapsAtTheLimits) {
  // Under the sanitizer build a signed overflow here would stop the test.
  SetStore({{1, 1, kMax - 5}, {1, 2, kMin + 2}});
  GM::wordList[0]->answeredCount = kMax;
  GM::wordList[0]->correctCount = kMax;
  GM::playPoint = kMax;
  GM::playCorrectCount = kMax;
  GM::AddPoints(1, 1, true);  // INT32_MAX - 5 + 10
  // kMax - 5 + 10 is five past the top. The first step past it lands on kMin, so the result is
  // kMin + 4.
  EXPECT_EQ(GM::wordList[0]->points, kMin + 4);
  EXPECT_EQ(GM::wordList[0]->answeredCount, kMin);
  EXPECT_EQ(GM::wordList[0]->correctCount, kMin);
  EXPECT_EQ(GM::playPoint, kMin + 9);
  EXPECT_EQ(GM::playCorrectCount, kMin);

  // playPoint stands at kMin + 9 after the first half, and taking 5 from that would not cross the
  // limit, so it is set back to kMin.
  GM::playPoint = kMin;
  GM::playWrongCount = kMax;
  GM::AddPoints(2, 1, false);  // INT32_MIN + 2 - 5
  EXPECT_EQ(GM::wordList[1]->points, kMax - 2);
  EXPECT_EQ(GM::playPoint, kMax - 4);
  EXPECT_EQ(GM::playWrongCount, kMin);
}

// Only the stored keys go. The word list and the switches in memory keep their values, so a caller
// that wants a fresh state must reset or reload that separately.
TEST_F(ScoringTest, ResetScoreEmptiesTheStoreButNotTheState) {
  for (const char* key : {"rateRemind", "runCounter", "wordSoundStatus", "systemSoundStatus"}) {
    engine::Prefs::SetInt(key, 0);
  }
  engine::Prefs::SetString("appVersion", "2.3");
  engine::Prefs::SetString("words.unreadable", "junk");
  SetStore({{1, 1, 40}});
  // Without this save there would be no "words" key, and its check below would pass without
  // proving anything.
  GM::SaveWordValuesJSON();
  GM::wordSoundStatus = 0;

  GM::ResetScore();

  for (const char* key : {"words", "appVersion", "rateRemind", "runCounter", "wordSoundStatus",
                          "systemSoundStatus", "words.unreadable"}) {
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
  }
  EXPECT_EQ(GM::wordList.size(), 1u);
  EXPECT_EQ(GM::wordList[0]->points, 40);
  EXPECT_EQ(GM::wordSoundStatus, 0);
}

}  // namespace
