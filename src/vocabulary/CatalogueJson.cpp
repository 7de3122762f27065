/*
 * Copies one app's catalogue and language into a JSON object and returns it as a single compact
 * string.
 */
#include "vocabulary/CatalogueJson.hpp"

#include <nlohmann/json.hpp>

#include "vocabulary/AppLanguages.hpp"
#include "vocabulary/Catalogue.hpp"

namespace vocabulary {

std::string CatalogueToJson(int32_t appID) {
  const AppVocabulary vocabulary = FindAppVocabulary(appID);
  // Made an array explicitly, so an id without categories gives [] and not null.
  nlohmann::ordered_json categories = nlohmann::ordered_json::array();
  for (const CategoryEntry& category : vocabulary.categories) {
    categories.push_back({{"categoryID", category.categoryID},
                          {"categoryName", std::string(category.categoryName)},
                          {"wordCount", category.wordCount}});
  }
  nlohmann::ordered_json words = nlohmann::ordered_json::array();
  for (const WordEntry& word : vocabulary.words) {
    // The counters and points of the entry are left out.
    words.push_back(
        {{"wordCategoryID", word.wordCategoryID}, {"wordID", word.wordID}, {"wordName", std::string(word.wordName)}});
  }
  // An ordered object keeps the order of insertion; the plain json type would sort the keys by
  // name.
  nlohmann::ordered_json out;
  out["appID"] = appID;
  out["language"] = std::string(AppLanguage(appID));
  out["categories"] = std::move(categories);
  out["words"] = std::move(words);
  // Names are UTF-8 from the catalogue; dump them unescaped so the pipeline
  // sees the very bytes shown on screen.
  return out.dump();
}

}  // namespace vocabulary
