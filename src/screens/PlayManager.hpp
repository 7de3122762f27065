#pragma once
// The play screen: one quiz of playQuestionMax picture questions on the
// selected category. The start step draws the quiz pool and starts the turn
// routine; each turn shows four picture cards and speaks the asked word; a tap
// on a card scores the asked word, gives feedback, saves the progress and
// starts the next turn (or waits on the mastered panel).

#include <array>
#include <memory>
#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Math.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Sequence;
class Widget;
}  // namespace engine

class SoundManager;

class PlayManager : public engine::Behaviour {
 public:
  /// Cards on the screen; a question needs this many different words.
  static constexpr int kCardCount = 4;
  /// A pool with this many words or fewer is refilled before a question.
  static constexpr size_t kRefillAt = 3;
  /// Draws below this (out of 100) take a random pool, the rest the fewest-points pool.
  static constexpr int kRandomPoolChance = 25;

  engine::Widget* panelMastered = nullptr;
  engine::Widget* btnWord1 = nullptr;
  engine::Widget* btnWord2 = nullptr;
  engine::Widget* btnWord3 = nullptr;
  engine::Widget* btnWord4 = nullptr;
  engine::Widget* txtWord = nullptr;
  /// The quiz pool: words still available to the turns, consumed and refilled.
  GlobalsManager::WordList wordList;
  int card1 = 0, card2 = 0, card3 = 0, card4 = 0;
  int card1index = 0, card2index = 0, card3index = 0, card4index = 0;
  /// Word id of the asked word, and the position 1..4 of the card showing it.
  int selectedCard = 0;
  int selectedCardOrder = 0;
  engine::Widget* txtCategory = nullptr;
  engine::Widget* txtQuestionNo = nullptr;
  engine::Widget* txtPlayPoint = nullptr;
  engine::Widget* txtMessage = nullptr;
  std::shared_ptr<engine::Sequence> seqMessage;
  std::shared_ptr<engine::Sequence> seqQuestion;
  std::shared_ptr<engine::Sequence> seqCorrectAnswer1;
  std::shared_ptr<engine::Sequence> seqCorrectAnswer2;
  SoundManager* soundManager = nullptr;
  /// Assigned in the layout.
  engine::Widget* btnListen = nullptr;
  /// The panel that tells the child the category cannot be played (layout field).
  engine::Widget* panelTooFewWords = nullptr;

  /// Moves the quiz one step: ends it after the last question, otherwise sets
  /// up the next question, at once for the first question and after
  /// waitSeconds for every later one.
  engine::Routine PlayNextTurn(float waitSeconds);
  /// Evaluates a tap on card senderButton (1..4) showing word wordId; only the
  /// marks read which card it was.
  void PlayResult(int senderButton, int wordId);
  /// Dismisses the mastered panel and moves on, on the next frame.
  void ContinuePlay();
  /// Speaks the asked word again, whatever the pronunciation switch says.
  void ListenCurrentWord();
  /// Abandons the quiz (answers so far are saved) for the category screen.
  void ClickBackButton();

  /// True once the screen found that the category cannot fill four cards.
  bool TooFewWords() const { return tooFewWords_; }

  void Configure(engine::BehaviourConfig& config) override;
  void RegisterHandlers(engine::Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::array<engine::Widget*, kCardCount> Cards() const { return {btnWord1, btnWord2, btnWord3, btnWord4}; }
  std::array<int*, kCardCount> CardIds() { return {&card1, &card2, &card3, &card4}; }
  std::array<int*, kCardCount> CardIndexes() { return {&card1index, &card2index, &card3index, &card4index}; }
  void DrawPool();
  void SetUpQuestion();
  void ShowTooFewWords();
  /// Replaces the card's click handlers with the one that answers with its word.
  void BindCard(int order);
  void BuildAnswerAnimations(bool correct);
  void ShowMastered(const Word& word);
  void SetCardsEnabled(bool enabled);
  /// Marks the cards after a pick: the asked word's card gets the tick and a
  /// bright frame, a wrongly tapped card the cross. They stay until the next
  /// question, so a child who cannot read (or tell red from green) sees which
  /// picture the word meant.
  void MarkAnswer(int tappedOrder, bool correct);
  void ClearMarks();
  /// After a wrong pick the asked word is spoken once more, once the buzz has
  /// sounded, while the right card is marked (the pronunciation switch rules).
  engine::Routine SayAskedWordAgain(int wordId, int question);

  bool tooFewWords_ = false;
  /// Scales of the cards and frames at creation: a new answer animation starts
  /// from these even when the previous one is still swinging.
  std::array<engine::Vec3, kCardCount> cardRestScales_{};
  std::array<engine::Vec3, kCardCount> frameRestScales_{};
  /// The frames' colours as the layout gives them; a mark changes them.
  std::array<engine::Color, kCardCount> frameTints_{};
};
