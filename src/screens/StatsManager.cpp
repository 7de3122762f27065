#include "screens/StatsManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(StatsManager)

namespace {

void SetChildText(engine::Widget& row, const char* name, const std::string& text) {
  engine::Widget* w = row.FindChild(name);
  if (w && w->text) w->text->text = text;
}

}  // namespace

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
  int32_t rows = 0;
  if (rowTemplate && panelWords) {
    for (const auto& w : GlobalsManager::GetStats()) {
      engine::Widget& row = engine::Widget::Instantiate(*rowTemplate, *panelWords);
      row.SetActive(true);  // the template itself stays hidden
      row.rect.anchoredPosition = {kRowX, kFirstRowY - kRowHeight * static_cast<float>(rows)};
      if (engine::Widget* img = row.FindChild("imgWord"); img && img->image) {
        // Each word's own category folder, whatever category was picked last.
        img->image->SetPicture(GlobalsManager::resourcePath + "/" + std::to_string(w->wordCategoryID) + "/images/" +
                               std::to_string(w->wordID));
      }
      SetChildText(row, "col1", w->wordName);
      SetChildText(row, "col2", std::to_string(w->answeredCount));
      SetChildText(row, "col3", std::to_string(w->correctCount));
      SetChildText(row, "col4", std::to_string(w->wrongCount));
      SetChildText(row, "col5", std::to_string(w->points));
      SetChildText(row, "col6",
                   w->points < GlobalsManager::masterPoints ? "<color=red>No</color>" : "<color=green>Yes</color>");
      ++rows;
    }
  }
  if (panelWords) panelWords->rect.sizeDelta = {0, kRowHeight * static_cast<float>(rows + 1)};
  if (scrollbar && scrollbar->scrollbar) scrollbar->scrollbar->SetValue(1);
  GlobalsManager::ShowBannerAds();
}

void StatsManager::Update() { GlobalsManager::BackKeyHandler(); }

void StatsManager::ClickPlayButton() { GlobalsManager::LoadPlayScene(); }
void StatsManager::ClickHomeButton() { GlobalsManager::LoadHomeScene(); }
