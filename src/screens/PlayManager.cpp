#include "screens/PlayManager.hpp"

#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Tween.hpp"
#include "engine/Widget.hpp"
#include "screens/CardDraw.hpp"
#include "screens/SoundManager.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(PlayManager)

namespace {

using GM = GlobalsManager;

std::string PicturePath(int32_t categoryID, int32_t wordID) {
  return GM::resourcePath + "/" + std::to_string(categoryID) + "/images/" + std::to_string(wordID);
}

void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

void SetInteractable(engine::Widget* w, bool enabled) {
  if (w && w->button) w->button->interactable = enabled;
}

engine::Widget* Frame(int order) { return engine::SceneManager::Find("imgFrame" + std::to_string(order)); }

// The badge of a card's frame; badges start hidden, so they are looked up
// among hidden widgets too.
engine::Widget* Badge(const char* kind, int order) {
  engine::Widget* frame = Frame(order);
  return frame ? frame->FindChild(kind + std::to_string(order)) : nullptr;
}

// A marked card's frame shows as a ring around its plate: a bright green for
// the right card, a dark red for a wrong pick. The badges, not the colours,
// are what tell them apart.
constexpr engine::Color kRightFrame{0.0f, 0.78f, 0.33f, 1};
constexpr engine::Color kWrongFrame{0.72f, 0.11f, 0.11f, 1};
// The wrong buzz first, then the word: the buzz is about half a second long.
constexpr float kSayAgainAfter = 0.6f;

}  // namespace

void PlayManager::Configure(engine::BehaviourConfig& config) {
  btnListen = config.GetWidget("btnListen");
  panelTooFewWords = config.GetWidget("panelTooFewWords");
}

void PlayManager::RegisterHandlers(engine::Handlers& handlers) {
  handlers.Add("ContinuePlay", [this] { ContinuePlay(); });
  handlers.Add("ListenCurrentWord", [this] { ListenCurrentWord(); });
  handlers.Add("ClickBackButton", [this] { ClickBackButton(); });
}

void PlayManager::Awake() {
  // The mastered panel is visible in the layout so that it can be found here;
  // Start hides it.
  btnWord1 = Find("btnWord1");
  btnWord2 = Find("btnWord2");
  btnWord3 = Find("btnWord3");
  btnWord4 = Find("btnWord4");
  txtWord = Find("txtWord");
  txtQuestionNo = Find("txtQuestionNo");
  txtCategory = Find("txtCategory");
  txtPlayPoint = Find("txtPlayPoint");
  txtMessage = Find("txtMessage");
  panelMastered = Find("panelMastered");
  if (engine::Widget* w = Find("soundManager")) soundManager = w->GetBehaviour<SoundManager>();

  const auto cards = Cards();
  for (int i = 0; i < kCardCount; ++i) {
    cardRestScales_[i] = cards[i] ? cards[i]->localScale : engine::Vec3{1, 1, 1};
    engine::Widget* frame = Frame(i + 1);
    frameRestScales_[i] = frame ? frame->localScale : engine::Vec3{1, 1, 1};
    frameTints_[i] = frame && frame->image ? frame->image->tint : engine::Color::White();
  }
}

void PlayManager::Start() {
  GM::HideBannerAds();
  if (panelMastered) panelMastered->Hide();
  if (panelTooFewWords) panelTooFewWords->Hide();
  SetText(txtMessage, "");

  GM::playCorrectCount = 0;
  GM::playWrongCount = 0;
  GM::playPoint = 0;
  GM::playQuestionCurrent = 0;

  DrawPool();
  // The turn routine recognises the first question by the pool still having
  // this many words.
  GM::wordCount = static_cast<int32_t>(wordList.size());

  SetText(txtCategory, "Category: " + GM::GetCategoryName(GM::selectedCategory));
  GM::selectedList.clear();

  seqMessage = CreateSequence();
  seqMessage->AppendPunchScale(txtMessage, {0.5f, 0.2f, 0}, 0.8f, 1, 0.1f)
      .AppendPunchScale(txtPlayPoint, {0.1f, 0.1f, 0}, 0.2f, 1, 0.1f)
      .OnComplete([this] {
        SetText(txtMessage, "");
        SetText(txtPlayPoint, std::to_string(GM::playPoint));
      });

  seqQuestion = CreateSequence();
  seqQuestion->AppendPunchScale(txtWord, {0.1f, 0.1f, 0}, 0.2f, 1, 0.1f);
  seqQuestion->Restart();

  StartRoutine(PlayNextTurn(2));
}

void PlayManager::Update() { GM::BackKeyHandler(); }

void PlayManager::DrawPool() {
  const int r = engine::Random::Range(0, 100);
  if (r < kRandomPoolChance) {
    engine::Log::Write("get random");
    wordList = GM::GetRandomWordListByCategory(GM::selectedCategory);
  } else {
    engine::Log::Write("get smallest points");
    wordList = GM::GetWordListByPoints(GM::selectedCategory, GM::enumWordOrder::Ascending, GM::enumWordLimit::Limited);
  }
}

engine::Routine PlayManager::PlayNextTurn(float waitSeconds) {
  if (GM::playQuestionCurrent >= GM::playQuestionMax) {
    co_await engine::WaitSeconds(waitSeconds);
    GM::ShowInterAds();
    engine::SceneManager::LoadScene("playResult");
    co_return;
  }
  // Only the first question of a quiz finds the pool at its drawn size; every
  // later one waits, so the child sees the feedback of the last answer.
  if (wordList.size() != static_cast<size_t>(GM::wordCount)) co_await engine::WaitSeconds(waitSeconds);
  SetUpQuestion();
}

void PlayManager::SetUpQuestion() {
  // The refill has no effect on the screen, so it is done first: a category
  // that cannot fill four cards is then caught before anything changes.
  if (wordList.size() <= kRefillAt) {
    wordList = GM::GetWordListByPoints(GM::selectedCategory, GM::enumWordOrder::Ascending, GM::enumWordLimit::Limited);
  }
  if (wordList.size() < static_cast<size_t>(kCardCount)) {
    ShowTooFewWords();
    return;
  }

  const auto cards = Cards();
  for (engine::Widget* card : cards) {
    if (card && card->image) card->image->tint = engine::Color::White();
  }
  ClearMarks();
  SetText(txtMessage, "");
  if (seqQuestion) seqQuestion->Restart();
  ++GM::playQuestionCurrent;
  SetText(txtQuestionNo,
          "Question " + std::to_string(GM::playQuestionCurrent) + " of " + std::to_string(GM::playQuestionMax));

  SetCardsEnabled(true);
  for (engine::Widget* card : cards) {
    if (!card) continue;
    if (!card->group) card->group = std::make_unique<engine::GroupComponent>();
    card->group->alpha = 1;
  }

  // Each card takes its word out of the pool, so the four words differ, and
  // no two cards carry the same name.
  const auto ids = CardIds();
  const auto indexes = CardIndexes();
  std::vector<std::string> namesOnCards;
  for (int n = 0; n < kCardCount; ++n) {
    const size_t i = screens::DrawCard(wordList, namesOnCards, GM::selectedCategory);
    *indexes[n] = static_cast<int>(i);
    *ids[n] = wordList[i]->wordID;
    namesOnCards.push_back(wordList[i]->wordName);
    wordList.erase(wordList.begin() + static_cast<std::ptrdiff_t>(i));
  }

  selectedCardOrder = engine::Random::Range(1, kCardCount + 1);
  selectedCard = *ids[static_cast<size_t>(selectedCardOrder - 1)];
  GM::currentWordNo = selectedCard;

  if (GetWidget().audio) GM::PlayAudioById(GM::currentWordNo, *GetWidget().audio);
  GM::WordPtr asked = GM::GetWordByIDinCategory(GM::currentWordNo, GM::selectedCategory);
  SetText(txtWord, (asked ? asked->wordName : std::string()) + "?");

  for (int n = 0; n < kCardCount; ++n) {
    if (cards[n] && cards[n]->image) cards[n]->image->SetPicture(PicturePath(GM::selectedCategory, *ids[n]));
    BindCard(n + 1);
  }
}

void PlayManager::BindCard(int order) {
  engine::Widget* card = Cards()[static_cast<size_t>(order - 1)];
  if (!card || !card->button) return;
  const int wordId = *CardIds()[static_cast<size_t>(order - 1)];
  card->button->RemoveAllListeners();
  card->button->AddListener([this, order, wordId] { PlayResult(order, wordId); });
}

void PlayManager::SetCardsEnabled(bool enabled) {
  for (engine::Widget* card : Cards()) SetInteractable(card, enabled);
  SetInteractable(btnListen, enabled);
}

void PlayManager::ShowTooFewWords() {
  // Four different pictures cannot be drawn from fewer than four words: the
  // quiz cannot start, and the child is offered the way back instead.
  tooFewWords_ = true;
  const auto cards = Cards();
  for (int n = 0; n < kCardCount; ++n) {
    if (cards[n]) {
      SetInteractable(cards[n], false);
      if (cards[n]->button) cards[n]->button->RemoveAllListeners();
    }
    if (engine::Widget* frame = Frame(n + 1)) frame->Hide();
  }
  SetInteractable(btnListen, false);
  if (btnListen) btnListen->Hide();
  SetText(txtWord, "");
  SetText(txtQuestionNo, "");
  SetText(txtMessage, "");
  if (panelTooFewWords) panelTooFewWords->Show();
}

void PlayManager::PlayResult(int senderButton, int wordId) {
  GM::selectedList.push_back(selectedCard);
  // Only the asked word is scored: a wrong pick leaves the tapped word alone.
  const bool correct = wordId == selectedCard;
  if (soundManager) soundManager->PlaySystemSound(correct ? SoundManager::kCorrect : SoundManager::kWrong);

  BuildAnswerAnimations(correct);
  seqCorrectAnswer1->Restart();
  seqCorrectAnswer2->Restart();

  GM::AddPoints(selectedCard, GM::selectedCategory, correct);
  GM::WordPtr word = GM::GetWordByIDinCategory(selectedCard, GM::selectedCategory);

  SetCardsEnabled(false);
  MarkAnswer(senderButton, correct);
  if (!correct) StartRoutine(SayAskedWordAgain(selectedCard, GM::playQuestionCurrent));
  SetText(txtMessage, correct ? "<color=green>Correct! +" + std::to_string(GM::plusPoint) + "</color>"
                              : "<color=red>Wrong! " + std::to_string(GM::minusPoint) + "</color>");
  if (seqMessage) seqMessage->Restart();

  if (correct && word && word->points >= GM::masterPoints && word->masteredShown == 0) {
    word->masteredShown = 1;
    ShowMastered(*word);
    GM::SaveWordValuesJSON();
    GM::LoadWordValuesJSON();
    // The quiz stands still until the child dismisses the panel.
    return;
  }
  // Losing mastery re-arms the celebration for the next climb to 30.
  if (!correct && word && word->points < GM::masterPoints) word->masteredShown = 0;

  StartRoutine(PlayNextTurn(2));
  // The reload replaces every record: `word` is detached from here on.
  GM::SaveWordValuesJSON();
  GM::LoadWordValuesJSON();
}

void PlayManager::MarkAnswer(int tappedOrder, bool correct) {
  if (engine::Widget* tick = Badge("imgTick", selectedCardOrder)) tick->Show();
  if (engine::Widget* frame = Frame(selectedCardOrder); frame && frame->image) frame->image->tint = kRightFrame;
  if (correct || tappedOrder < 1 || tappedOrder > kCardCount) return;
  if (engine::Widget* cross = Badge("imgCross", tappedOrder)) cross->Show();
  if (engine::Widget* frame = Frame(tappedOrder); frame && frame->image) frame->image->tint = kWrongFrame;
}

void PlayManager::ClearMarks() {
  for (int n = 1; n <= kCardCount; ++n) {
    for (const char* kind : {"imgTick", "imgCross"}) {
      if (engine::Widget* badge = Badge(kind, n)) badge->Hide();
    }
    if (engine::Widget* frame = Frame(n); frame && frame->image) frame->image->tint = frameTints_[n - 1];
  }
}

engine::Routine PlayManager::SayAskedWordAgain(int wordId, int question) {
  co_await engine::WaitSeconds(kSayAgainAfter);
  // Only while that question is still on the screen.
  if (GM::playQuestionCurrent != question || GM::currentWordNo != wordId) co_return;
  if (GetWidget().audio) GM::PlayAudioById(wordId, *GetWidget().audio);
}

void PlayManager::BuildAnswerAnimations(bool correct) {
  // A restart captures rest scales once, at its first run: a card still
  // swinging from an earlier answer is put back to rest before the new
  // sequences are made, or they would swing around the swung scale.
  const bool swinging = (seqCorrectAnswer1 && seqCorrectAnswer1->IsPlaying()) ||
                        (seqCorrectAnswer2 && seqCorrectAnswer2->IsPlaying());
  if (swinging) {
    if (seqCorrectAnswer1) seqCorrectAnswer1->Pause();
    if (seqCorrectAnswer2) seqCorrectAnswer2->Pause();
    const auto cards = Cards();
    for (int i = 0; i < kCardCount; ++i) {
      if (cards[i]) cards[i]->localScale = cardRestScales_[i];
      if (engine::Widget* frame = Frame(i + 1)) frame->localScale = frameRestScales_[i];
    }
  }

  // Both animate the card of the asked word, also when another card was tapped.
  engine::Widget* card = Cards()[static_cast<size_t>(selectedCardOrder - 1)];
  engine::Widget* frame = Frame(selectedCardOrder);
  const int vibrato = correct ? 1 : 5;
  const float elasticity = correct ? 0.1f : 0.4f;
  seqCorrectAnswer1 = CreateSequence();
  seqCorrectAnswer1->AppendPunchScale(card, {0.1f, 0.1f, 0}, 1.2f, vibrato, elasticity);
  seqCorrectAnswer2 = CreateSequence();
  seqCorrectAnswer2->AppendPunchScale(frame, {0.1f, 0.1f, 0}, 1.2f, vibrato, elasticity);
}

void PlayManager::ShowMastered(const Word& word) {
  if (panelMastered) panelMastered->Show();
  // It stops the correct sound just started and plays the mastered sound instead.
  if (soundManager) soundManager->PlaySystemSound(SoundManager::kMasteredWord);
  // Hidden widgets are not found by name: these are looked up once the panel shows.
  SetText(Find("txtMasteredWord"), word.wordName);
  if (engine::Widget* picture = Find("imgWord"); picture && picture->image) {
    picture->image->SetPicture(PicturePath(GM::selectedCategory, word.wordID));
  }
}

void PlayManager::ContinuePlay() {
  GM::HideBannerAds();
  if (panelMastered) panelMastered->Hide();
  StartRoutine(PlayNextTurn(0));
}

void PlayManager::ListenCurrentWord() {
  if (GetWidget().audio) GM::ListenCurrentWord(*GetWidget().audio);
}

void PlayManager::ClickBackButton() {
  GM::ShowInterAds();
  GM::LoadCategoryScene();
}
