/*
 * Clones the row template once per word into the content panel and writes the word's values into
 * children found by name. One running counter gives both the place of each row and the final
 * height of the panel, so the two stay in step.
 */
#include "screens/WordTable.hpp"

#include <string>

#include "engine/Widget.hpp"

namespace screens {
namespace {

void SetChildText(engine::Widget& row, const char* child, const std::string& text) {
  engine::Widget* w = row.FindChild(child);
  // A child that is absent or has no text part is skipped, so a layout may leave out columns.
  if (w && w->text) w->text->text = text;
}

}  // namespace

void FillWordTable(engine::Widget* rowTemplate, engine::Widget* content, engine::Widget* scrollbar,
                   const GlobalsManager::WordList& words, const PictureCategory& pictureCategory) {
  using GM = GlobalsManager;
  int rows = 0;
  if (rowTemplate && content) {
    for (const GM::WordPtr& word : words) {
      // Copies take the content panel's space: their rect values stay relative to it.
      engine::Widget& row = engine::Widget::Instantiate(*rowTemplate, *content);
      row.Show();
      // Rows run downwards: row 0 is at y = -170, row 1 at -290, row 2 at -410.
      row.rect.anchoredPosition = {kRowX, kFirstRowY - kRowStep * static_cast<float>(rows)};
      if (engine::Widget* picture = row.FindChild("imgWord"); picture && picture->image) {
        // Word 7 with picture category 2 gives resourcePath + "/2/images/7".
        picture->image->SetPicture(GM::resourcePath + "/" + std::to_string(pictureCategory(*word)) + "/images/" +
                                   std::to_string(word->wordID));
      }
      SetChildText(row, "col1", word->wordName);
      SetChildText(row, "col2", std::to_string(word->answeredCount));
      SetChildText(row, "col3", std::to_string(word->correctCount));
      SetChildText(row, "col4", std::to_string(word->wrongCount));
      SetChildText(row, "col5", std::to_string(word->points));
      // Reaching masterPoints exactly already counts as mastered.
      SetChildText(row, "col6", word->points >= GM::masterPoints ? "<color=green>Yes</color>" : "<color=red>No</color>");
      ++rows;
    }
  }
  // The width keeps following the anchors; only the height grows with the rows.
  if (content) content->rect.sizeDelta = {0, kRowStep * static_cast<float>(rows + 1)};
  // Set after the panel has its new height; 1 is the top.
  if (scrollbar && scrollbar->scrollbar) scrollbar->scrollbar->SetValue(1);
}

}  // namespace screens
