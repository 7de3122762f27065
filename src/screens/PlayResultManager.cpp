#include "screens/PlayResultManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"
#include "screens/SoundManager.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(PlayResultManager)

namespace {

void SetText(engine::Widget* w, const std::string& text) {
  if (w && w->text) w->text->text = text;
}

}  // namespace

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
  if (engine::Widget* w = Find("soundManager")) soundManager = w->GetBehaviour<SoundManager>();
}

void PlayResultManager::Start() {
  SetText(txtPlayCorrect, std::to_string(GlobalsManager::playCorrectCount));
  SetText(txtPlayWrong, std::to_string(GlobalsManager::playWrongCount));
  SetText(txtPlayPoint, std::to_string(GlobalsManager::playPoint));
  // Every category counts in the total, not only the one just played.
  SetText(txtTotalPoints, std::to_string(GlobalsManager::GetTotalPoints()) + " pts");
  SetText(txtCategory, "Category: " + GlobalsManager::GetCategoryName(GlobalsManager::selectedCategory));
  if (soundManager) soundManager->PlaySystemSound(SoundManager::kFinish);
}

void PlayResultManager::ClickPlayButton() { GlobalsManager::LoadPlayScene(); }

void PlayResultManager::ClickReviewButton() { GlobalsManager::LoadPlayReviewScene(); }
