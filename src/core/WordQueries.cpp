// Queries over the word store. Each call scans the store afresh (41 words in
// the bathroom app) and returns the store's own records, so a change made
// through a result is a change of the store. Filters keep store order; sorts
// are stable in both directions, so equal keys keep store order too.
#include <algorithm>

#include "core/GlobalsManager.hpp"
#include "core/WrapAdd.hpp"

using core::WrapAdd;

namespace {

using WordList = GlobalsManager::WordList;

// A quiz draws from at most this many words; independent of playQuestionMax.
constexpr std::size_t kQueryLimit = 10;

WordList WordsOfCategory(int32_t categoryID) {
  WordList words;
  for (const auto& word : GlobalsManager::wordList) {
    if (word->wordCategoryID == categoryID) words.push_back(word);
  }
  return words;
}

void KeepFirst(WordList& words, std::size_t count) {
  if (words.size() > count) words.resize(count);
}

const Category* SelectedAppCategory(int32_t categoryID) {
  for (const auto& category : GlobalsManager::categoryList) {
    if (category->appID == GlobalsManager::selectedAppID && category->categoryID == categoryID) {
      return category.get();
    }
  }
  return nullptr;
}

}  // namespace

std::string GlobalsManager::GetCategoryName(int32_t categoryID) {
  const Category* category = SelectedAppCategory(categoryID);
  return category ? category->categoryName : std::string();
}

int32_t GlobalsManager::GetCategoryWordsCount(int32_t categoryID) {
  const Category* category = SelectedAppCategory(categoryID);
  return category ? category->wordCount : 0;
}

GlobalsManager::WordList GlobalsManager::GetWordListByCategory(int32_t categoryID) {
  WordList words = WordsOfCategory(categoryID);
  std::stable_sort(words.begin(), words.end(),
                   [](const WordPtr& a, const WordPtr& b) { return a->wordID < b->wordID; });
  return words;
}

GlobalsManager::WordList GlobalsManager::GetRandomWordListByCategory(int32_t categoryID) {
  // A generator of its own per call: the quiz pool must not shift the shared
  // engine generator that the turn engine draws from.
  std::mt19937 generator = NewTimeSeededGenerator();
  WordList words = WordsOfCategory(categoryID);
  std::vector<std::pair<uint32_t, WordPtr>> keyed;
  keyed.reserve(words.size());
  for (auto& word : words) keyed.emplace_back(static_cast<uint32_t>(generator()), std::move(word));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  WordList result;
  for (std::size_t i = 0; i < keyed.size() && i < kQueryLimit; ++i) result.push_back(keyed[i].second);
  return result;
}

GlobalsManager::WordList GlobalsManager::GetWordListByPoints(int32_t categoryID, enumWordOrder wordOrder,
                                                             enumWordLimit limit) {
  WordList words = WordsOfCategory(categoryID);
  if (wordOrder == enumWordOrder::Descending) {
    std::stable_sort(words.begin(), words.end(),
                     [](const WordPtr& a, const WordPtr& b) { return a->points > b->points; });
  } else {
    std::stable_sort(words.begin(), words.end(),
                     [](const WordPtr& a, const WordPtr& b) { return a->points < b->points; });
  }
  if (limit != enumWordLimit::NoLimit) KeepFirst(words, kQueryLimit);
  return words;
}

GlobalsManager::WordList GlobalsManager::GetStats() {
  WordList words = wordList;
  std::stable_sort(words.begin(), words.end(),
                   [](const WordPtr& a, const WordPtr& b) { return a->points > b->points; });
  return words;
}

GlobalsManager::WordList GlobalsManager::GetSelectedWordListByCategory(int32_t categoryID) {
  WordList words;
  for (const auto& word : wordList) {
    if (word->wordCategoryID != categoryID) continue;
    if (std::find(selectedList.begin(), selectedList.end(), word->wordID) != selectedList.end()) {
      words.push_back(word);
    }
  }
  return words;
}

GlobalsManager::WordPtr GlobalsManager::GetWordByIDinCategory(int32_t wordID, int32_t categoryID) {
  for (const auto& word : wordList) {
    if (word->wordID == wordID && word->wordCategoryID == categoryID) return word;
  }
  return nullptr;
}

int32_t GlobalsManager::GetTotalPoints() {
  int32_t total = 0;
  for (const auto& word : wordList) total = WrapAdd(total, word->points);
  return total;
}

int32_t GlobalsManager::GetTotalWordsCount() {
  int32_t total = 0;
  for (const auto& category : categoryList) {
    if (category->appID == selectedAppID) total = WrapAdd(total, category->wordCount);
  }
  return total;
}

int32_t GlobalsManager::GetTotalMasteredWordsCount() {
  int32_t count = 0;
  for (const auto& word : wordList) {
    if (word->points >= masterPoints) ++count;
  }
  return count;
}
