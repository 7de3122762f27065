#include "screens/CardDraw.hpp"

#include <algorithm>

#include "engine/Random.hpp"

namespace screens {
namespace {

bool OnCards(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

size_t DrawCard(GlobalsManager::WordList& pool, const std::vector<std::string>& namesOnCards, int32_t categoryID) {
  // The first draw is the plain one, so a pool without shared names gives the
  // same cards for the same seed as it always did.
  const auto first = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())));
  if (!OnCards(namesOnCards, pool[first]->wordName)) return first;

  std::vector<size_t> others;
  for (size_t i = 0; i < pool.size(); ++i) {
    if (!OnCards(namesOnCards, pool[i]->wordName)) others.push_back(i);
  }
  if (!others.empty()) {
    return others[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(others.size())))];
  }
  using GM = GlobalsManager;
  for (const GM::WordPtr& word : GM::GetWordListByPoints(categoryID, GM::enumWordOrder::Ascending, GM::enumWordLimit::NoLimit)) {
    if (OnCards(namesOnCards, word->wordName)) continue;
    pool.push_back(word);
    return pool.size() - 1;
  }
  return first;
}

}  // namespace screens
