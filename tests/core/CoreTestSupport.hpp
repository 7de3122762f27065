#pragma once
// Shared set-up of the app-core tests: a fresh shared state per test and a
// compact way to lay out a word store.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalsManager.hpp"

// Readable failure messages for whole records.
inline void PrintTo(const Word& w, std::ostream* os) {
  *os << "Word{" << w.wordID << ", \"" << w.wordName << "\", cat " << w.wordCategoryID << ", answered "
      << w.answeredCount << ", correct " << w.correctCount << ", wrong " << w.wrongCount << ", points "
      << w.points << ", shown " << w.masteredShown << "}";
}

namespace coretest {

/// One word of a hand-made store: category, id, points (name "c<cat>w<id>").
struct WordRow {
  int32_t category;
  int32_t id;
  int32_t points = 0;
};

inline std::shared_ptr<Word> MakeWord(const WordRow& row) {
  return std::make_shared<Word>(row.id, "c" + std::to_string(row.category) + "w" + std::to_string(row.id),
                                row.category, 0, 0, 0, row.points, 0);
}

/// Replaces the store's words, in the order given.
inline void SetStore(std::initializer_list<WordRow> rows) {
  GlobalsManager::wordList.clear();
  for (const auto& row : rows) GlobalsManager::wordList.push_back(MakeWord(row));
}

/// A category of n words with ids 1..n and 0 points, appended to the store.
inline void AppendCategory(int32_t category, int32_t n) {
  for (int32_t id = 1; id <= n; ++id) GlobalsManager::wordList.push_back(MakeWord({category, id, 0}));
}

inline std::vector<int32_t> Ids(const GlobalsManager::WordList& words) {
  std::vector<int32_t> ids;
  for (const auto& w : words) ids.push_back(w->wordID);
  return ids;
}

/// (category, id) of each word, to compare orders across categories.
inline std::vector<std::pair<int32_t, int32_t>> Keys(const GlobalsManager::WordList& words) {
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (const auto& w : words) keys.emplace_back(w->wordCategoryID, w->wordID);
  return keys;
}

/// Values of the records, for field-by-field comparison of whole stores.
inline std::vector<Word> Values(const GlobalsManager::WordList& words) {
  std::vector<Word> values;
  for (const auto& w : words) values.push_back(*w);
  return values;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalsManager::ResetState(); }
  void TearDown() override { GlobalsManager::ResetState(); }
};

}  // namespace coretest
