#pragma once
// The draw of a question's picture cards from the quiz pool. Two words of one
// app may share a name (the same berry in two categories); a question must
// never offer two cards that answer the same spoken word.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GlobalsManager.hpp"

namespace screens {

/// Index into `pool` of the next card's word: a uniform draw over the pool, and
/// where that word's name is already on a card, a uniform draw over the pool's
/// words whose names are not. When the pool has no such word, the category's
/// other words (fewest points first) lend one, appended to the pool. Only a
/// category with fewer than four names gets a clash; the draw then keeps it.
size_t DrawCard(GlobalsManager::WordList& pool, const std::vector<std::string>& namesOnCards, int32_t categoryID);

}  // namespace screens
