/*
 * Ties the stats screen to GlobalsManager. Awake looks up the panel and the scroll bar by name,
 * and Start passes them with the configured row template to FillWordTable, so the lookups have to
 * come first. The buttons and the back key are handed straight on to GlobalsManager, which changes
 * the scene.
 */
#include "screens/StatsManager.hpp"

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"
#include "screens/WordTable.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(StatsManager)


void StatsManager::Configure(engine::BehaviourConfig& config) { rowTemplate = config.GetWidget("rowTemplate"); }

void StatsManager::RegisterHandlers(engine::Handlers& h) {
  h.Add("ClickPlayButton", [this] { ClickPlayButton(); });
  h.Add("ClickHomeButton", [this] { ClickHomeButton(); });
}

void StatsManager::Awake() {
  panelWords = Find("panelWords");
  scrollbar = Find("scrollbar");
}

void StatsManager::Start() {
  // Every word of the app, each picture from the word's own category folder.
  screens::FillWordTable(rowTemplate, panelWords, scrollbar, GlobalsManager::GetStats(),
                         [](const Word& w) { return w.wordCategoryID; });
  GlobalsManager::ShowBannerAds();
}

void StatsManager::Update() { GlobalsManager::BackKeyHandler(); }

void StatsManager::ClickPlayButton() { GlobalsManager::LoadPlayScene(); }
void StatsManager::ClickHomeButton() { GlobalsManager::LoadHomeScene(); }
