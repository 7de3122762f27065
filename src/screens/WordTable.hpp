#pragma once
// The word table of the stats and play review screens: one copy of the row
// template per word in the scrolled content panel, with the word's picture,
// name, counters, points and whether it is mastered.

#include <cstdint>
#include <functional>

#include "core/GlobalsManager.hpp"

namespace engine {
class Widget;
}

namespace screens {

/// Row i sits at (kRowX, kFirstRowY - kRowStep * i) in the content panel,
/// whose height for n rows is kRowStep * (n + 1).
constexpr float kRowX = 225;
constexpr float kFirstRowY = -170;
constexpr float kRowStep = 120;

/// The category folder a word's picture is taken from.
using PictureCategory = std::function<int32_t(const Word&)>;

/// Fills the table: rows for `words` in their order (the template's copies
/// are shown; the template itself stays as it is), the content panel sized to
/// them, the scroll bar (when there is one) at the top. Either widget may be
/// missing from a layout; then there is nothing to fill.
void FillWordTable(engine::Widget* rowTemplate, engine::Widget* content, engine::Widget* scrollbar,
                   const GlobalsManager::WordList& words, const PictureCategory& pictureCategory);

}  // namespace screens
