// Scene tests of the play result screen: the quiz totals, all points, the
// finish sound and the two ways on.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Prefs.hpp"
#include "support/SceneHarness.hpp"

namespace {

using GM = GlobalsManager;
using testing_support::SceneHarness;

// Each test writes the quiz outcome into the statics of GlobalsManager, builds a harness on the
// result scene and reads what the scene then shows, plays or opens. SetUp clears the shared state,
// loads the vocabulary and selects category 2, so a test sets just the values it is about. The
// values must be in place before the harness is built, because the checks read the screen straight
// after that.
class PlayResultScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetState();
    GM::InitVocabulary();
    GM::selectedCategory = 2;
  }
  // Looks through the whole list of played clips, so other sounds heard in the same scene do not
  // disturb the answer.
  static bool FinishPlayed() {
    auto played = engine::Audio::TakePlayed();
    return std::any_of(played.begin(), played.end(), [](auto& p) { return p.clip == "sounds/finish"; });
  }
};

TEST_F(PlayResultScreenTest, ShowsTheQuizTotalsAndThePointsOfEveryCategory) {
  struct Case {
    int correct, wrong, point;
  };
  // Points from other categories count in the total: 10 + 20 - 5.
  GM::GetWordByIDinCategory(1, 1)->points = 10;
  GM::GetWordByIDinCategory(4, 2)->points = 20;
  GM::GetWordByIDinCategory(2, 3)->points = -5;
  // The quiz points change from round to round while the total stays at 25, which shows that the
  // screen takes the total from the words and not from playPoint.
  for (const Case& c : {Case{7, 3, 55}, Case{0, 10, -50}, Case{10, 0, 100}}) {
    SCOPED_TRACE(c.point);
    GM::playCorrectCount = c.correct;
    GM::playWrongCount = c.wrong;
    GM::playPoint = c.point;
    SceneHarness h("playResult");
    EXPECT_EQ(h.Text("txtPlayCorrect"), std::to_string(c.correct));
    EXPECT_EQ(h.Text("txtPlayWrong"), std::to_string(c.wrong));
    EXPECT_EQ(h.Text("txtPlayPoint"), std::to_string(c.point));
    EXPECT_EQ(h.Text("txtTotalPoints"), "25 pts");
    EXPECT_EQ(h.Text("txtCategory"), "Category: " + GM::GetCategoryName(2));
  }
}

TEST_F(PlayResultScreenTest, TheTitleAndItsPictureFitHowTheQuizWent) {
  struct Case {
    int correct, wrong;
    const char* title;
    const char* picture;
  };
  // The cases sit on both sides of each limit: 8 of 10 is still great and 7 is not, 5 is still
  // well done and 4 is not. With no answers at all the lowest title is expected.
  for (const Case& c : {Case{10, 0, "Great job!", "ui/trophy"}, Case{8, 2, "Great job!", "ui/trophy"},
                        Case{7, 3, "Well done!", "ui/rate"}, Case{5, 5, "Well done!", "ui/rate"},
                        Case{4, 6, "Keep trying!", "ui/learn"}, Case{0, 10, "Keep trying!", "ui/learn"},
                        Case{0, 0, "Keep trying!", "ui/learn"}}) {
    SCOPED_TRACE(c.title + std::string(" ") + std::to_string(c.correct));
    GM::playCorrectCount = c.correct;
    GM::playWrongCount = c.wrong;
    GM::playPoint = c.correct * 10 - c.wrong * 5;
    SceneHarness h("playResult");
    EXPECT_EQ(h.Text("txtTitle"), c.title);
    EXPECT_EQ(h.Find("imgTrophy")->image->picturePath, c.picture);
  }
}

TEST_F(PlayResultScreenTest, FinishSoundFollowsTheSystemSoundSwitch) {
  struct Case {
    std::optional<int> stored;
    bool heard;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Cleared in each round, otherwise the value stored by the round before would still be there.
    // An absent key counts as on, and a stored 2 is silent like 0.
    engine::Prefs::DeleteAll();
    if (c.stored) engine::Prefs::SetInt("systemSoundStatus", *c.stored);
    SceneHarness h("playResult");
    EXPECT_EQ(FinishPlayed(), c.heard);
  }
}

TEST_F(PlayResultScreenTest, ButtonsLeadToANewQuizOrTheReviewAndTheBackKeyDoesNothing) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"btnPlay", "play"}, Case{"btnReview", "playReview"}}) {
    SCOPED_TRACE(c.button);
    SceneHarness h("playResult");
    h.Key(engine::Key::Escape);
    // Two frames give a scene change time to happen before the check that none did.
    h.Frames(2);
    EXPECT_EQ(h.SceneName(), "playResult");
    h.Click(c.button);
    EXPECT_EQ(h.SceneName(), c.scene);
    EXPECT_EQ(GM::selectedCategory, 2) << "the same category";
  }
}

}  // namespace
