// Scene tests of the play screen: quiz setup, the turn routine and the answer
// evaluation, driven through the real "play" layout on the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/AdMobManager.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Tween.hpp"
#include "engine/Widget.hpp"
#include "screens/PlayManager.hpp"
#include "support/SceneHarness.hpp"

namespace {

using GM = GlobalsManager;
using testing_support::SceneHarness;

/// A category of n words with ids 1..n, appended to the store.
void AppendWords(int32_t category, int32_t n, int32_t points = 0) {
  for (int32_t id = 1; id <= n; ++id) {
    GM::wordList.push_back(
        std::make_shared<Word>(id, "c" + std::to_string(category) + "w" + std::to_string(id), category, 0, 0, 0, points, 0));
  }
}

/// The word with this key as the store has it now (the store is replaced at every answer).
GM::WordPtr Stored(int32_t id, int32_t category = 1) { return GM::GetWordByIDinCategory(id, category); }

/// The word with this key as the progress record under "words" has it.
std::optional<Word> Saved(int32_t id, int32_t category = 1) {
  for (const Word& w : GM::JsonHelper::FromJson<Word>(engine::Prefs::GetString("words"))) {
    if (w.wordID == id && w.wordCategoryID == category) return w;
  }
  return std::nullopt;
}

bool Contains(const std::vector<engine::PlayedSound>& played, const std::string& clip) {
  return std::any_of(played.begin(), played.end(), [&](const engine::PlayedSound& p) { return p.clip == clip; });
}

class PlayScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  /// A fresh install: default words, nothing stored. Each case of a table starts here.
  void Fresh() {
    harness.reset();
    engine::Prefs::DeleteAll();
    GM::ResetState();
    GM::InitVocabulary();
    GM::selectedCategory = 1;
  }

  /// Ends any previous harness first: its destructor shuts every scene down.
  void Boot(const std::string& scene = "play") {
    harness.reset();
    harness = std::make_unique<SceneHarness>(scene);
  }
  SceneHarness& h() { return *harness; }
  PlayManager& pm() {
    engine::Widget* canvas = h().Find("Canvas");
    EXPECT_NE(canvas, nullptr);
    return *canvas->GetBehaviour<PlayManager>();
  }
  std::vector<int> CardIds() { return {pm().card1, pm().card2, pm().card3, pm().card4}; }
  std::string CardName(int order) { return "btnWord" + std::to_string(order); }
  void AnswerRight() { h().Click(CardName(pm().selectedCardOrder)); }
  void AnswerWrong() { h().Click(CardName(pm().selectedCardOrder % 4 + 1)); }
  /// Answers and waits until the next question (or the end of the quiz).
  void Answer(bool right) {
    right ? AnswerRight() : AnswerWrong();
    h().Wait(2);
  }

  std::unique_ptr<SceneHarness> harness;
};

// ---- Quiz setup and the first question ----

TEST_F(PlayScreenTest, FirstQuestionIsUpInTheCreationFrame) {
  Boot();  // no frame stepped yet
  EXPECT_EQ(h().Text("txtQuestionNo"), "Question 1 of 10");
  EXPECT_EQ(h().Text("txtCategory"), "Category: " + GM::GetCategoryName(1));
  EXPECT_EQ(h().Text("txtMessage"), "");
  EXPECT_FALSE(h().Visible("panelMastered"));
  EXPECT_FALSE(h().Visible("panelTooFewWords"));
  EXPECT_EQ(GM::playQuestionCurrent, 1);
  EXPECT_EQ(GM::wordCount, 10);
  EXPECT_TRUE(GM::selectedList.empty());

  std::vector<int> ids = CardIds();
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u) << "four different words";
  for (int n = 1; n <= 4; ++n) {
    engine::Widget* card = h().Find(CardName(n));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->image->picturePath, "words/1/images/" + std::to_string(ids[n - 1]));
    EXPECT_TRUE(card->button->interactable);
    EXPECT_EQ(card->button->ListenerCount(), 1u) << "exactly one handler, bound in code";
    ASSERT_NE(Stored(ids[n - 1]), nullptr) << "a word of the selected category";
  }
  ASSERT_GE(pm().selectedCardOrder, 1);
  ASSERT_LE(pm().selectedCardOrder, 4);
  EXPECT_EQ(pm().selectedCard, ids[pm().selectedCardOrder - 1]);
  EXPECT_EQ(GM::currentWordNo, pm().selectedCard);
  EXPECT_EQ(h().Text("txtWord"), Stored(pm().selectedCard)->wordName + "?");
  for (int id : ids) {
    EXPECT_EQ(std::count_if(pm().wordList.begin(), pm().wordList.end(), [&](auto& w) { return w->wordID == id; }), 0)
        << "a card's word is out of the pool";
  }
}

TEST_F(PlayScreenTest, FirstQuestionIsSpokenOnlyWithThePronunciationSwitchOn) {
  struct Case {
    std::optional<int> storedSwitch;
    bool spoken;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.storedSwitch ? std::to_string(*c.storedSwitch) : "absent");
    Fresh();
    if (c.storedSwitch) engine::Prefs::SetInt("wordSoundStatus", *c.storedSwitch);
    Boot();
    const std::string clip = "words/1/sounds/" + std::to_string(pm().selectedCard);
    auto played = engine::Audio::TakePlayed();
    EXPECT_EQ(Contains(played, clip), c.spoken);

    // The listen button speaks whatever the switch says.
    h().Click("btnListen");
    EXPECT_TRUE(Contains(engine::Audio::TakePlayed(), clip));
  }
}

TEST_F(PlayScreenTest, TheDrawPicksTheRandomOrTheFewestPointsPool) {
  // Words 1 to 5 have many points, so the fewest-points pool is words 6 to 15.
  for (int id = 1; id <= 5; ++id) Stored(id)->points = 50;
  struct Case {
    int draw;
    const char* line;
  };
  for (const Case& c : {Case{0, "get random"}, Case{24, "get random"}, Case{25, "get smallest points"},
                         Case{99, "get smallest points"}}) {
    SCOPED_TRACE(c.draw);
    engine::Random::ForceNext({c.draw});
    engine::Log::TakeLines();
    Boot();
    auto lines = engine::Log::TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    EXPECT_EQ(GM::wordCount, 10);
    std::vector<int> ids = CardIds();
    for (auto& w : pm().wordList) ids.push_back(w->wordID);
    EXPECT_EQ(ids.size(), 10u);
    if (std::string(c.line) == "get smallest points") {
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    }
  }
}

// ---- The turn routine over a whole quiz ----

TEST_F(PlayScreenTest, PoolSizesOverAQuizFollowTheRefillRule) {
  struct Case {
    int categorySize;
    std::vector<size_t> poolAfterEachQuestion;
  };
  const std::vector<Case> cases = {
      // 10 drawn: questions 3, 5, 7 and 9 start with a refill (2 left).
      {15, {6, 2, 6, 2, 6, 2, 6, 2, 6, 2}},
      {10, {6, 2, 6, 2, 6, 2, 6, 2, 6, 2}},
      // A pool of exactly 4 is drawn from as it is.
      {8, {4, 0, 4, 0, 4, 0, 4, 0, 4, 0}},
      // A pool of 3 is refilled first.
      {7, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
      {4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.categorySize);
    GM::wordList.clear();
    AppendWords(1, c.categorySize);
    AppendWords(2, 12);
    Boot();
    for (size_t q = 0; q < c.poolAfterEachQuestion.size(); ++q) {
      SCOPED_TRACE("question " + std::to_string(q + 1));
      ASSERT_EQ(GM::playQuestionCurrent, static_cast<int>(q + 1));
      EXPECT_EQ(h().Text("txtQuestionNo"), "Question " + std::to_string(q + 1) + " of 10");
      EXPECT_EQ(pm().wordList.size(), c.poolAfterEachQuestion[q]);
      std::vector<int> ids = CardIds();
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u);
      for (int id : ids) EXPECT_TRUE(id >= 1 && id <= c.categorySize);
      Answer(false);  // wrong answers never bring up the mastered panel
    }
    EXPECT_EQ(h().SceneName(), "playResult");
    EXPECT_EQ(GM::playQuestionCurrent, 10) << "never an eleventh question";
  }
}

TEST_F(PlayScreenTest, EachAnswerIsSavedAtOnceAndTheNextQuestionFollowsTwoSecondsLater) {
  Boot();
  const int asked = pm().selectedCard;
  AnswerRight();
  // Saved before any further frame: leaving now loses nothing.
  ASSERT_TRUE(Saved(asked).has_value());
  EXPECT_EQ(Saved(asked)->answeredCount, 1);
  EXPECT_EQ(Saved(asked)->correctCount, 1);
  EXPECT_EQ(Saved(asked)->points, 10);
  EXPECT_EQ(GM::selectedList, std::vector<int32_t>{asked});

  // Every card and the listen button are off until the next question.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(h().Find(CardName(n))->button->interactable);
  EXPECT_FALSE(h().Find("btnListen")->button->interactable);
  EXPECT_FALSE(h().TryClick(CardName(1))) << "no second answer to one question";

  h().Wait(2 - SceneHarness::kFrame * 2);
  EXPECT_EQ(GM::playQuestionCurrent, 1);
  h().Frames(2);
  EXPECT_EQ(GM::playQuestionCurrent, 2);
  EXPECT_EQ(h().Text("txtQuestionNo"), "Question 2 of 10");
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(h().Find(CardName(n))->button->interactable);
  EXPECT_TRUE(h().Find("btnListen")->button->interactable);
}

TEST_F(PlayScreenTest, FeedbackOfARightAndAWrongAnswer) {
  struct Case {
    bool right;
    const char* message;
    const char* sound;
    const char* points;
    int vibrato;
    float elasticity;
  };
  for (const Case& c : {Case{true, "<color=green>Correct! +10</color>", "sounds/correct", "10", 1, 0.1f},
                        Case{false, "<color=red>Wrong! -5</color>", "sounds/wrong", "-5", 5, 0.4f}}) {
    SCOPED_TRACE(c.message);
    Fresh();
    Boot();
    const int order = pm().selectedCardOrder;
    const int asked = pm().selectedCard;
    const int tappedOrder = c.right ? order : order % 4 + 1;
    const int tapped = CardIds()[tappedOrder - 1];
    engine::Audio::TakePlayed();
    h().Click(CardName(tappedOrder));

    EXPECT_EQ(h().Text("txtMessage"), c.message);
    EXPECT_TRUE(Contains(engine::Audio::TakePlayed(), c.sound));
    EXPECT_EQ(Stored(asked)->points, c.right ? 10 : -5);
    EXPECT_EQ(Stored(asked)->answeredCount, 1);
    EXPECT_EQ(Stored(asked)->wrongCount, c.right ? 0 : 1);
    if (!c.right) {
      EXPECT_EQ(Stored(tapped)->answeredCount, 0) << "the tapped wrong word is not scored";
      EXPECT_EQ(Stored(tapped)->points, 0);
    }

    // The card of the asked word and its frame swing, not the tapped one.
    h().Frames(10);
    for (auto* seq : {pm().seqCorrectAnswer1.get(), pm().seqCorrectAnswer2.get()}) {
      ASSERT_NE(seq, nullptr);
      EXPECT_TRUE(seq->IsPlaying());
    }
    engine::PunchScale expected{nullptr, {0.1f, 0.1f, 0}, 1.2f, c.vibrato, c.elasticity};
    const float swing = 1 + expected.OffsetAt(pm().seqCorrectAnswer1->Elapsed()).x;
    EXPECT_NEAR(h().Find(CardName(order))->localScale.x, swing, 1e-4);
    EXPECT_NEAR(h().Find("imgFrame" + std::to_string(order))->localScale.x, swing, 1e-4);
    if (!c.right) {
      EXPECT_FLOAT_EQ(h().Find(CardName(tappedOrder))->localScale.x, 1);
    }

    // 1.0 s after the answer the message clears and the points label catches up.
    EXPECT_NE(h().Text("txtPlayPoint"), c.points);
    h().Wait(1.0);
    EXPECT_EQ(h().Text("txtMessage"), "");
    EXPECT_EQ(h().Text("txtPlayPoint"), c.points);
  }
}

// What a child who cannot read sees and hears after a pick: the tick on the
// asked word's card, the cross on a wrong one, the word said once more after a
// wrong pick (the pronunciation switch rules), all gone at the next question.
TEST_F(PlayScreenTest, MarksShowTheRightCardAndAWrongPickSaysTheWordAgain) {
  struct Case {
    const char* name;
    bool right;
    int wordSound;  // the pronunciation switch
    bool saidAgain;
  };
  for (const Case& c : {Case{"wrong", false, 1, true}, Case{"wrongWithWordsOff", false, 0, false},
                        Case{"right", true, 1, false}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    engine::Prefs::SetInt("wordSoundStatus", c.wordSound);
    Boot();
    engine::Widget& canvas = *h().Find("Canvas");
    auto badge = [&](const char* kind, int order) { return canvas.FindChild(kind + std::to_string(order)); };
    auto frameTint = [&](int order) { return h().Find("imgFrame" + std::to_string(order))->image->tint; };
    const engine::Color restTint = frameTint(1);
    const int order = pm().selectedCardOrder;
    const int asked = pm().selectedCard;
    const int tappedOrder = c.right ? order : order % 4 + 1;
    const int tapped = CardIds()[tappedOrder - 1];
    const std::string askedClip = "words/1/sounds/" + std::to_string(asked);
    for (int n = 1; n <= 4; ++n) {
      ASSERT_NE(badge("imgTick", n), nullptr);
      ASSERT_NE(badge("imgCross", n), nullptr);
      EXPECT_FALSE(badge("imgTick", n)->ActiveInHierarchy()) << "no mark before a pick";
    }
    engine::Audio::TakePlayed();
    h().Click(CardName(tappedOrder));

    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(badge("imgTick", n)->ActiveInHierarchy(), n == order) << "card " << n;
      EXPECT_EQ(badge("imgCross", n)->ActiveInHierarchy(), !c.right && n == tappedOrder) << "card " << n;
    }
    EXPECT_FALSE(frameTint(order) == restTint) << "the right card's ring lights up";
    // Scoring and the stored record are those of any answer.
    EXPECT_EQ(Stored(asked)->points, c.right ? 10 : -5);
    EXPECT_EQ(Saved(asked)->points, c.right ? 10 : -5);
    EXPECT_EQ(Stored(tapped)->points, c.right ? 10 : 0);
    EXPECT_EQ(h().Text("txtMessage"), c.right ? "<color=green>Correct! +10</color>" : "<color=red>Wrong! -5</color>");

    EXPECT_FALSE(Contains(engine::Audio::TakePlayed(), askedClip)) << "the buzz first, not the word";
    h().Wait(0.7);
    EXPECT_EQ(Contains(engine::Audio::TakePlayed(), askedClip), c.saidAgain);
    EXPECT_TRUE(badge("imgTick", order)->ActiveInHierarchy()) << "the mark stays until the next question";

    h().Wait(1.4);
    ASSERT_EQ(h().Text("txtQuestionNo"), "Question 2 of 10");
    for (int n = 1; n <= 4; ++n) {
      EXPECT_FALSE(badge("imgTick", n)->ActiveInHierarchy()) << "card " << n;
      EXPECT_FALSE(badge("imgCross", n)->ActiveInHierarchy()) << "card " << n;
    }
    EXPECT_TRUE(frameTint(1) == restTint) << "the frames get their colours back";
  }
}

TEST_F(PlayScreenTest, LeavingRightAfterAWrongPickSaysNothingMore) {
  Boot();
  AnswerWrong();
  h().Click("btnBack");
  engine::Audio::TakePlayed();
  h().Wait(1);
  if (h().SceneName() == "play") h().Wait(1);
  for (const auto& p : engine::Audio::TakePlayed()) EXPECT_EQ(p.clip.find("words/"), std::string::npos) << p.clip;
}

TEST_F(PlayScreenTest, SystemSoundsOffSilenceTheAnswersButNotTheFeedback) {
  engine::Prefs::SetInt("systemSoundStatus", 0);
  Boot();
  engine::Audio::TakePlayed();
  AnswerWrong();
  auto played = engine::Audio::TakePlayed();
  EXPECT_FALSE(Contains(played, "sounds/wrong"));
  EXPECT_EQ(h().Text("txtMessage"), "<color=red>Wrong! -5</color>");
}

// ---- Mastery ----

TEST_F(PlayScreenTest, MasteryIsCelebratedOncePerClimbToThirty) {
  struct Case {
    int points;
    int shown;
    bool right;
    bool panel;
    int pointsAfter;
    int shownAfter;
  };
  const Case cases[] = {
      {20, 0, true, true, 30, 1},    // just mastered
      {30, 1, true, false, 40, 1},   // already celebrated
      {30, 0, true, true, 40, 1},    // mastered but never shown
      {30, 1, false, false, 25, 0},  // mastery lost: the next climb is celebrated again
      {35, 1, false, false, 30, 1},  // still mastered after the loss of 5
      {25, 0, true, true, 35, 1},    // back over 30 after a loss
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + (c.right ? " right" : " wrong"));
    Fresh();
    Boot();
    const int asked = pm().selectedCard;
    Stored(asked)->points = c.points;
    Stored(asked)->masteredShown = c.shown;
    engine::Audio::TakePlayed();
    c.right ? AnswerRight() : AnswerWrong();

    EXPECT_EQ(h().Visible("panelMastered"), c.panel);
    ASSERT_TRUE(Saved(asked).has_value());
    EXPECT_EQ(Saved(asked)->points, c.pointsAfter);
    EXPECT_EQ(Saved(asked)->masteredShown, c.shownAfter);
    auto played = engine::Audio::TakePlayed();
    EXPECT_EQ(Contains(played, "sounds/mastered"), c.panel);
    if (c.panel) {
      EXPECT_EQ(h().Text("txtMasteredWord"), Stored(asked)->wordName);
      EXPECT_EQ(h().Find("imgWord")->image->picturePath, "words/1/images/" + std::to_string(asked));
      // The quiz stands still until the panel is dismissed.
      h().Wait(5);
      EXPECT_EQ(GM::playQuestionCurrent, 1);
      h().Click("btnContinue");
      EXPECT_FALSE(h().Visible("panelMastered"));
      h().Frames(1);
      EXPECT_EQ(GM::playQuestionCurrent, 2) << "the next question on the next frame";
    } else {
      h().Wait(2);
      EXPECT_EQ(GM::playQuestionCurrent, 2);
    }
  }
}

TEST_F(PlayScreenTest, AQuickAnswerAfterThePanelLeavesNoCardSwollen) {
  // Dismissing the panel at once brings the next question while the card of
  // the last answer is still swinging; answering on the same card position
  // must not make the swung scale its new rest.
  Boot();
  const int order = pm().selectedCardOrder;
  Stored(pm().selectedCard)->points = 20;
  AnswerRight();
  h().Frames(20);
  h().Click("btnContinue");
  engine::Random::ForceNext({0, 0, 0, 0, order});
  h().Frames(1);
  ASSERT_EQ(GM::playQuestionCurrent, 2);
  ASSERT_EQ(pm().selectedCardOrder, order);
  AnswerWrong();
  h().Wait(3);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(h().Find(CardName(n))->localScale.x, 1);
    EXPECT_FLOAT_EQ(h().Find("imgFrame" + std::to_string(n))->localScale.x, 1);
  }
}

TEST_F(PlayScreenTest, MasteryOnTheLastQuestionOpensTheResultOnlyAfterThePanel) {
  Boot();
  for (int q = 1; q < 10; ++q) Answer(false);
  ASSERT_EQ(GM::playQuestionCurrent, 10);
  Stored(pm().selectedCard)->points = 20;
  AnswerRight();
  ASSERT_TRUE(h().Visible("panelMastered"));
  h().Wait(5);
  EXPECT_EQ(h().SceneName(), "play");
  h().Click("btnContinue");
  EXPECT_EQ(h().SceneName(), "play");
  h().Frames(1);
  EXPECT_EQ(h().SceneName(), "playResult");
}

TEST_F(PlayScreenTest, AFullQuizEndsOnTheResultScreenWithItsTotals) {
  for (int right : {0, 7, 10}) {
    SCOPED_TRACE(right);
    Fresh();
    Boot();
    for (int q = 0; q < 10; ++q) {
      right > q ? AnswerRight() : AnswerWrong();
      if (q < 9) h().Wait(2);
    }
    // The result screen follows the last answer after the same 2 s.
    h().Wait(2 - SceneHarness::kFrame * 2);
    EXPECT_EQ(h().SceneName(), "play");
    h().Frames(2);
    ASSERT_EQ(h().SceneName(), "playResult");
    EXPECT_EQ(GM::playCorrectCount + GM::playWrongCount, 10);
    EXPECT_EQ(h().Text("txtPlayCorrect"), std::to_string(right));
    EXPECT_EQ(h().Text("txtPlayWrong"), std::to_string(10 - right));
    EXPECT_EQ(h().Text("txtPlayPoint"), std::to_string(15 * right - 50));
    EXPECT_EQ(GM::selectedList.size(), 10u);
  }
}

// ---- Leaving the screen ----

TEST_F(PlayScreenTest, BackKeyIsIgnoredWhileTheMasteredPanelIsUp) {
  Boot();
  Stored(pm().selectedCard)->points = 20;
  AnswerRight();
  ASSERT_TRUE(h().Visible("panelMastered"));
  h().Key(engine::Key::Escape);
  EXPECT_EQ(h().SceneName(), "play");
  h().Click("btnContinue");
  h().Key(engine::Key::Escape);
  EXPECT_EQ(h().SceneName(), "category");
}

TEST_F(PlayScreenTest, BackButtonLeavesForTheCategoryScreenWithTheAnswersSaved) {
  Boot();
  const int asked = pm().selectedCard;
  AnswerWrong();
  h().Click("btnBack");
  EXPECT_EQ(h().SceneName(), "category");
  ASSERT_TRUE(Saved(asked).has_value());
  EXPECT_EQ(Saved(asked)->wrongCount, 1);
}

TEST_F(PlayScreenTest, TheBannerIsHiddenAndAnInterstitialPrecedesTheResultAndTheWayBack) {
  struct Case {
    bool playToTheEnd;
    const char* scene;
  };
  for (const Case& c : {Case{true, "playResult"}, Case{false, "category"}}) {
    SCOPED_TRACE(c.scene);
    Fresh();
    Boot("start");  // the home screen brings the ad component along
    h().Wait(3);    // ads load
    h().Click("btnPlay");
    h().Click("btnCategory1");
    ASSERT_EQ(h().SceneName(), "play");
    AdMobManager* ads = AdMobManager::instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->bannerView, nullptr);
    EXPECT_FALSE(ads->bannerView->IsShown());
    ASSERT_NE(ads->interstitial, nullptr);
    ASSERT_TRUE(ads->interstitial->IsLoaded());
    EXPECT_FALSE(ads->interstitial->IsShowing());
    if (c.playToTheEnd) {
      for (int q = 0; q < 10; ++q) Answer(false);
    } else {
      h().Click("btnBack");
    }
    EXPECT_EQ(h().SceneName(), c.scene);
    EXPECT_TRUE(ads->interstitial->IsShowing());
  }
}

// ---- A category that cannot fill four cards ----

TEST_F(PlayScreenTest, TooFewWordsTellsTheChildAndOffersTheWayBack) {
  for (int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    GM::wordList.clear();
    AppendWords(1, n);
    AppendWords(2, 12);
    engine::Audio::TakePlayed();
    Boot();
    EXPECT_TRUE(pm().TooFewWords());
    EXPECT_TRUE(h().Visible("panelTooFewWords"));
    EXPECT_NE(h().Text("txtTooFewWords").find("too few words"), std::string::npos);
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(h().Visible(CardName(c)));
    EXPECT_EQ(GM::playQuestionCurrent, 0);
    EXPECT_FALSE(Contains(engine::Audio::TakePlayed(), "words/1/sounds/1"));
    // Nothing moves on by itself: no question, no result screen.
    h().Wait(5);
    EXPECT_EQ(h().SceneName(), "play");
    EXPECT_EQ(GM::playQuestionCurrent, 0);
    h().Click("btnTooFewBack");
    EXPECT_EQ(h().SceneName(), "category");
  }
}

TEST_F(PlayScreenTest, TooFewWordsFromAStoredProgressRecordThroughTheHomeScreen) {
  // A restored record may hold fewer words than the catalogue.
  GM::wordList.clear();
  AppendWords(1, 3);
  AppendWords(2, 14);
  AppendWords(3, 12);
  GM::SaveWordValuesJSON();
  GM::ResetState();
  Boot("start");
  h().Frames(1);
  GM::selectedCategory = 1;
  GM::LoadPlayScene();
  h().Frames(1);
  ASSERT_EQ(h().SceneName(), "play");
  EXPECT_TRUE(h().Visible("panelTooFewWords"));
  h().Key(engine::Key::Escape);
  EXPECT_EQ(h().SceneName(), "category");
}

}  // namespace
