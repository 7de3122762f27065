/*
 * Shows the outcome of a finished quiz and offers two ways on. Awake looks up the widgets and
 * Start fills them from the counters GlobalsManager holds as shared state, so those must still
 * carry the finished quiz's values when the screen opens. TitleFor turns the counts into a title
 * and a picture, and the finish sound comes last.
 */
#include "screens/PlayResultManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"
#include "screens/SoundManager.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(PlayResultManager)

namespace {

// A null widget, or one without a text part, is skipped, so a label can be absent without breaking
// the screen.
void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

}  // namespace

PlayResultManager::Title PlayResultManager::TitleFor(int right, int asked) {
  // Eight of ten earns the trophy; half is worth a star; below that the child
  // is cheered on, never told off, and pointed to the book to learn with.
  if (asked > 0 && right * 10 >= asked * 8) return {"Great job!", "ui/trophy"};
  // Multiplying keeps the tests in whole numbers: 7 of 10 gives 70 against 80, so no trophy, then
  // 14 against 10, so the star. Without asked > 0, a quiz of 0 of 0 would pass as 0 >= 0 and win
  // praise.
  if (asked > 0 && right * 2 >= asked) return {"Well done!", "ui/rate"};
  return {"Keep trying!", "ui/learn"};
}

void PlayResultManager::RegisterHandlers(engine::Handlers& handlers) {
  handlers.Add("ClickPlayButton", [this] { ClickPlayButton(); });
  handlers.Add("ClickReviewButton", [this] { ClickReviewButton(); });
}

void PlayResultManager::Awake() {
  txtCategory = Find("txtCategory");
  txtTotalPoints = Find("txtTotalPoints");
  txtPlayCorrect = Find("txtPlayCorrect");
  txtPlayWrong = Find("txtPlayWrong");
  txtPlayPoint = Find("txtPlayPoint");
  txtTitle = Find("txtTitle");
  imgTrophy = Find("imgTrophy");
  if (engine::Widget* w = Find("soundManager")) soundManager = w->GetBehaviour<SoundManager>();
}

void PlayResultManager::Start() {
  SetText(txtPlayCorrect, std::to_string(GlobalsManager::playCorrectCount));
  SetText(txtPlayWrong, std::to_string(GlobalsManager::playWrongCount));
  SetText(txtPlayPoint, std::to_string(GlobalsManager::playPoint));
  // The number asked is the sum of right and wrong answers, so only answered questions count.
  const Title title = TitleFor(GlobalsManager::playCorrectCount,
                               GlobalsManager::playCorrectCount + GlobalsManager::playWrongCount);
  SetText(txtTitle, title.text);
  if (imgTrophy && imgTrophy->image) imgTrophy->image->SetPicture(title.picture);
  // Every category counts in the total, not only the one just played.
  SetText(txtTotalPoints, std::to_string(GlobalsManager::GetTotalPoints()) + " pts");
  SetText(txtCategory, "Category: " + GlobalsManager::GetCategoryName(GlobalsManager::selectedCategory));
  if (soundManager) soundManager->PlaySystemSound(SoundManager::kFinish);
}

void PlayResultManager::ClickPlayButton() { GlobalsManager::LoadPlayScene(); }

void PlayResultManager::ClickReviewButton() { GlobalsManager::LoadPlayReviewScene(); }
