#pragma once
// The vocabulary catalogue of every app of the family, compiled into the
// program: per app id up to three categories and an ordered default word list.

#include <cstdint>
#include <span>
#include <string_view>

namespace vocabulary {

struct CategoryEntry {
  int32_t categoryID;
  std::string_view categoryName;
  int32_t wordCount;  // declared count; equals the entries of the category
};

struct WordEntry {
  int32_t wordCategoryID;
  int32_t wordID;
  std::string_view wordName;  // UTF-8, exactly as displayed
  int32_t answeredCount;
  int32_t correctCount;
  int32_t wrongCount;
  int32_t points;
};

struct AppVocabulary {
  int32_t appID;
  std::span<const CategoryEntry> categories;  // empty, or ids 1, 2, 3 in order
  std::span<const WordEntry> words;           // catalogue (list) order
};

/// The catalogue of an app id; an empty vocabulary for ids without one,
/// including every value outside 0..55.
AppVocabulary FindAppVocabulary(int32_t appID);

}  // namespace vocabulary
