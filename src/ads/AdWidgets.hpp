#pragma once
// Small builders for the widgets an ad draws itself with.

#include <functional>
#include <string>

#include "engine/Math.hpp"

namespace engine {
class Widget;
}

namespace ads {

struct AdRect {
  engine::Vec2 anchorMin, anchorMax, pivot, pos, size;
};

/// A solid panel (a tinted image without a picture) under parent.
engine::Widget& AddPanel(engine::Widget& parent, const std::string& name, const AdRect& rect, const std::string& hex);
/// A text label under parent.
engine::Widget& AddText(engine::Widget& parent, const std::string& name, const AdRect& rect, const std::string& text,
                        float fontSize, bool bold);
/// A button with a label under parent; hex "" leaves it without a background.
engine::Widget& AddButton(engine::Widget& parent, const std::string& name, const AdRect& rect,
                          const std::string& text, float fontSize, const std::string& hex,
                          std::function<void()> onClick);

}  // namespace ads
