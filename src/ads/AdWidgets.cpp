/*
 * Builds an ad's widgets in two steps: Add creates a child with its layout rectangle, then Fill,
 * Label or a button component gives it a look and a behaviour. The child is moved into its parent,
 * so callers get a reference to adjust and must not delete it.
 */
#include "ads/AdWidgets.hpp"

#include <memory>

#include "engine/Widget.hpp"

namespace ads {

namespace {

engine::Widget& Add(engine::Widget& parent, const std::string& name, engine::WidgetKind kind, const AdRect& r) {
  auto w = std::make_unique<engine::Widget>(name, kind);
  w->rect.anchorMin = r.anchorMin;
  w->rect.anchorMax = r.anchorMax;
  w->rect.pivot = r.pivot;
  w->rect.anchoredPosition = r.pos;
  w->rect.sizeDelta = r.size;
  return parent.AddChild(std::move(w));
}

// With an empty hex no image is created and w.image stays null, so a caller that adjusts the image
// afterwards must pass a colour. Text that FromHex cannot read gives a white background.
void Fill(engine::Widget& w, const std::string& hex, bool rounded) {
  if (hex.empty()) return;
  w.image = std::make_unique<engine::ImageComponent>();
  if (rounded) {
    w.image->SetPicture("ui/rounded");
    w.image->slice = 40;
  }
  w.image->tint = engine::Color::FromHex(hex).value_or(engine::Color::White());
}

// The label starts out white and centred; a caller that needs another colour sets it on the
// returned widget, as the interstitial does for its dark cross.
void Label(engine::Widget& w, const std::string& text, float fontSize, bool bold) {
  w.text = std::make_unique<engine::TextComponent>();
  w.text->text = text;
  w.text->fontSize = fontSize;
  w.text->bold = bold;
  w.text->color = engine::Color::White();
  w.text->align = engine::TextAlign::Center;
}

}  // namespace

engine::Widget& AddPanel(engine::Widget& parent, const std::string& name, const AdRect& rect, const std::string& hex) {
  engine::Widget& w = Add(parent, name, engine::WidgetKind::Panel, rect);
  Fill(w, hex, false);
  return w;
}

engine::Widget& AddText(engine::Widget& parent, const std::string& name, const AdRect& rect, const std::string& text,
                        float fontSize, bool bold) {
  engine::Widget& w = Add(parent, name, engine::WidgetKind::Text, rect);
  Label(w, text, fontSize, bold);
  return w;
}

engine::Widget& AddButton(engine::Widget& parent, const std::string& name, const AdRect& rect,
                          const std::string& text, float fontSize, const std::string& hex,
                          std::function<void()> onClick) {
  engine::Widget& w = Add(parent, name, engine::WidgetKind::Button, rect);
  Fill(w, hex, true);
  Label(w, text, fontSize, true);
  w.button = std::make_unique<engine::ButtonComponent>();
  w.button->AddListener(std::move(onClick));
  return w;
}

}  // namespace ads
