/*
 * Fills the review table once in Start and leaves the row building to FillWordTable. Configure has
 * to supply the row template before Start runs, since it is handed over there.
 */
#include "screens/PlayReviewManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"
#include "screens/WordTable.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(PlayReviewManager)

using GM = GlobalsManager;

void PlayReviewManager::Configure(engine::BehaviourConfig& config) { rowTemplate = config.GetWidget("rowTemplate"); }

void PlayReviewManager::RegisterHandlers(engine::Handlers& handlers) {
  handlers.Add("ClickPlayButton", [this] { ClickPlayButton(); });
  handlers.Add("ClickHomeButton", [this] { ClickHomeButton(); });
}

void PlayReviewManager::Start() {
  // The selected category's words, most points first, pictures from its folder.
  const int32_t category = GM::selectedCategory;
  // The category is read once into a local, so the word list and the picture folder of every row
  // agree; the lambda ignores its word and answers with that same category.
  screens::FillWordTable(rowTemplate, Find("panelWords"), Find("scrollbar"),
                         GM::GetWordListByPoints(category, GM::enumWordOrder::Descending, GM::enumWordLimit::NoLimit),
                         [category](const Word&) { return category; });
  GM::ShowBannerAds();
}

void PlayReviewManager::ClickPlayButton() { GM::LoadPlayScene(); }

void PlayReviewManager::ClickHomeButton() { GM::LoadHomeScene(); }
