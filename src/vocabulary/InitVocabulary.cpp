// Builds the selected app's vocabulary at every creation of the home screen:
// categories always from the catalogue, words from the catalogue when nothing
// is stored, else from the stored progress record.
#include "core/GlobalsManager.hpp"
#include "engine/Prefs.hpp"
#include "vocabulary/Catalogue.hpp"

GlobalsManager::WordList GlobalsManager::DefaultWordList() {
  WordList words;
  const vocabulary::AppVocabulary vocabulary = vocabulary::FindAppVocabulary(selectedAppID);
  words.reserve(vocabulary.words.size());
  for (const vocabulary::WordEntry& entry : vocabulary.words) {
    words.push_back(std::make_shared<Word>(entry.wordID, std::string(entry.wordName), entry.wordCategoryID,
                                           entry.answeredCount, entry.correctCount, entry.wrongCount,
                                           entry.points, 0));
  }
  return words;
}

std::string GlobalsManager::InitVocabulary() {
  // Categories are never stored: rebuilt from the catalogue on every call, so
  // repeated calls leave three, not six.
  categoryList.clear();
  const vocabulary::AppVocabulary vocabulary = vocabulary::FindAppVocabulary(selectedAppID);
  for (const vocabulary::CategoryEntry& entry : vocabulary.categories) {
    categoryList.push_back(std::make_shared<Category>(selectedAppID, entry.categoryID,
                                                      std::string(entry.categoryName), entry.wordCount));
  }

  const std::string stored = engine::Prefs::GetString("words", "");
  wordList.clear();
  if (stored.empty()) {
    // The default list is not saved; the first answer writes the first record.
    for (auto& word : DefaultWordList()) wordList.push_back(std::move(word));
    return "words init";
  }
  // Any other text, white space included, is the stored record; an unreadable
  // one is kept aside by the load, which falls back to the default list.
  return LoadWordValuesJSON();
}
