#include "screens/PlayReviewManager.hpp"

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(PlayReviewManager)

namespace {

using GM = GlobalsManager;

void SetChildText(engine::Widget& row, const std::string& child, const std::string& text) {
  engine::Widget* w = row.FindChild(child);
  if (w && w->text) w->text->text = text;
}

}  // namespace

void PlayReviewManager::Configure(engine::BehaviourConfig& config) { rowTemplate = config.GetWidget("rowTemplate"); }

void PlayReviewManager::RegisterHandlers(engine::Handlers& handlers) {
  handlers.Add("ClickPlayButton", [this] { ClickPlayButton(); });
  handlers.Add("ClickHomeButton", [this] { ClickHomeButton(); });
}

void PlayReviewManager::Start() {
  engine::Widget* content = Find("panelWords");
  const GM::WordList words =
      GM::GetWordListByPoints(GM::selectedCategory, GM::enumWordOrder::Descending, GM::enumWordLimit::NoLimit);
  if (content && rowTemplate) {
    float y = kFirstRowY;
    for (const GM::WordPtr& word : words) {
      engine::Widget& row = engine::Widget::Instantiate(*rowTemplate, *content);
      // The template is kept hidden so that it is never taken for a row itself.
      row.Show();
      row.rect.anchoredPosition = {kRowX, y};
      y -= kRowStep;
      if (engine::Widget* picture = row.FindChild("imgWord"); picture && picture->image) {
        picture->image->SetPicture(GM::resourcePath + "/" + std::to_string(GM::selectedCategory) + "/images/" +
                                   std::to_string(word->wordID));
      }
      SetChildText(row, "col1", word->wordName);
      SetChildText(row, "col2", std::to_string(word->answeredCount));
      SetChildText(row, "col3", std::to_string(word->correctCount));
      SetChildText(row, "col4", std::to_string(word->wrongCount));
      SetChildText(row, "col5", std::to_string(word->points));
      SetChildText(row, "col6",
                   word->points >= GM::masterPoints ? "<color=green>Yes</color>" : "<color=red>No</color>");
    }
  }
  if (content) {
    // The width keeps following the anchors; only the height grows with the rows.
    content->rect.sizeDelta = {0, kContentBase + kRowStep * static_cast<float>(words.size())};
  }
  if (engine::Widget* bar = Find("scrollbar"); bar && bar->scrollbar) bar->scrollbar->SetValue(1);
  GM::ShowBannerAds();
}

void PlayReviewManager::ClickPlayButton() { GM::LoadPlayScene(); }

void PlayReviewManager::ClickHomeButton() { GM::LoadHomeScene(); }
