// The compiled-in catalogue against the category table of the app family,
// typed here on its own so that a slip in the data shows up as a mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocabulary/AppLanguages.hpp"
#include "vocabulary/Catalogue.hpp"
#include "vocabulary/CatalogueJson.hpp"

namespace {

using vocabulary::AppVocabulary;
using vocabulary::FindAppVocabulary;
using vocabulary::WordEntry;

// Looks up app ids through FindAppVocabulary and compares the answers with constants kept here:
// kCategoryTable holds category names and sizes, kReordered the categories whose list order
// departs from id order, and kDuplicates the names that stand twice in one app. WordsOf and
// FindWord pick entries by category and id, and the last tests check the same data as JSON text.
// The tests share constants and helpers but no changing state, so their order does not matter. A
// change to the data may need matching edits in several places, since sizes, totals and exceptions
// are checked separately.
enum WordList { kWithWords, kCategoriesOnly };

// The category's id is not stored: it is the position in ExpectedApp::categories plus one, so the
// order of the three entries matters.
struct ExpectedCategory {
  std::string_view name;
  int32_t count;
};

// With kCategoriesOnly the counts are still expected in the category list, but the word list must
// be empty; app 10 announces 24, 40 and 32 words and has no entries.
struct ExpectedApp {
  int32_t appID;
  std::array<ExpectedCategory, 3> categories;
  WordList words;
};

// Every app id that has categories; all others have none.
constexpr ExpectedApp kCategoryTable[] = {
    {0, {{{"Easy", 24}, {"Medium", 40}, {"Hard", 32}}}, kWithWords},
    {1, {{{"Easy", 21}, {"Medium", 15}, {"Hard", 35}}}, kWithWords},
    {2, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 26}}}, kWithWords},
    {3, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 30}}}, kWithWords},
    {4, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 21}}}, kWithWords},
    {5, {{{"Easy", 21}, {"Medium", 12}, {"Hard", 25}}}, kWithWords},
    {6, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 12}}}, kWithWords},
    {7, {{{"Easy", 20}, {"Medium", 13}, {"Hard", 12}}}, kWithWords},
    {8, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 12}}}, kWithWords},
    {9, {{{"Easy", 21}, {"Medium", 13}, {"Hard", 12}}}, kWithWords},
    {10, {{{"Easy", 24}, {"Medium", 40}, {"Hard", 32}}}, kCategoriesOnly},
    {11, {{{"Easy", 24}, {"Medium", 40}, {"Hard", 32}}}, kCategoriesOnly},
    {12, {{{"Easy", 24}, {"Medium", 40}, {"Hard", 32}}}, kCategoriesOnly},
    {13, {{{"Easy", 22}, {"Medium", 39}, {"Hard", 25}}}, kWithWords},
    {14, {{{"Easy", 22}, {"Medium", 26}, {"Hard", 15}}}, kWithWords},
    {15, {{{"Easy", 42}, {"Medium", 16}, {"Hard", 14}}}, kCategoriesOnly},
    {16, {{{"Easy", 42}, {"Medium", 12}, {"Hard", 13}}}, kCategoriesOnly},
    {17, {{{"Easy", 42}, {"Medium", 15}, {"Hard", 14}}}, kWithWords},
    {18, {{{"Easy", 37}, {"Medium", 12}, {"Hard", 12}}}, kWithWords},
    {19, {{{"Easy", 47}, {"Medium", 35}, {"Hard", 17}}}, kWithWords},
    {20, {{{"Easy", 20}, {"Medium", 20}, {"Hard", 13}}}, kWithWords},
    {21, {{{"Easy", 20}, {"Medium", 20}, {"Hard", 13}}}, kWithWords},
    {22, {{{"Easy", 20}, {"Medium", 20}, {"Hard", 13}}}, kWithWords},
    {23, {{{"Easy", 19}, {"Medium", 18}, {"Hard", 13}}}, kWithWords},
    {26, {{{"Easy", 51}, {"Medium", 28}, {"Hard", 15}}}, kWithWords},
    {27, {{{"Easy", 49}, {"Medium", 28}, {"Hard", 14}}}, kWithWords},
    {29, {{{"Easy", 49}, {"Medium", 24}, {"Hard", 12}}}, kWithWords},
    {30, {{{"Easy", 42}, {"Medium", 18}, {"Hard", 12}}}, kWithWords},
    {31, {{{"Easy", 30}, {"Medium", 20}, {"Hard", 24}}}, kWithWords},
    {40, {{{"A - F", 49}, {"G - R", 51}, {"S - Z", 44}}}, kWithWords},
    {41, {{{"Easy", 24}, {"Medium", 40}, {"Hard", 32}}}, kCategoriesOnly},
    {43, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 12}}}, kWithWords},
    {46, {{{"Easy", 16}, {"Medium", 21}, {"Hard", 10}}}, kWithWords},
    {48, {{{"Easy", 14}, {"Medium", 14}, {"Hard", 12}}}, kWithWords},
    {49, {{{"A - H", 20}, {"I - P", 16}, {"R - Z", 13}}}, kWithWords},
    {50, {{{"A - L", 18}, {"M - N", 16}, {"O - Z", 16}}}, kWithWords},
    {51, {{{"Easy", 21}, {"Medium", 14}, {"Hard", 10}}}, kWithWords},
    {52, {{{"Easy", 18}, {"Medium", 17}, {"Hard", 15}}}, kWithWords},
    {53, {{{"Easy", 19}, {"Medium", 18}, {"Hard", 14}}}, kWithWords},
    {54, {{{"Easy", 19}, {"Medium", 10}, {"Hard", 11}}}, kWithWords},
    {55, {{{"Easy", 15}, {"Medium", 14}, {"Hard", 12}}}, kWithWords},
};

// Linear search by id. An empty result means the app must have neither categories nor words, which
// is how gaps such as 24, 25 and 28 get tested.
std::optional<ExpectedApp> Expected(int32_t appID) {
  for (const ExpectedApp& app : kCategoryTable) {
    if (app.appID == appID) return app;
  }
  return std::nullopt;
}

// Gives 61 ids: 0 to 55 with the gaps included, then five outside that range. The int32_t limits
// are there to catch a lookup that does arithmetic on the id or uses it as an index without
// checking both ends.
std::vector<int32_t> AllIdsAndOutsiders() {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id <= 55; ++id) ids.push_back(id);
  for (int32_t id : {-1, 56, 100, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    ids.push_back(id);
  }
  return ids;
}

// Keeps list order, which the order tests depend on. The pointers refer to the elements behind
// vocabulary.words and copy nothing. Some callers pass a temporary AppVocabulary, so that storage
// has to outlive the AppVocabulary value itself.
std::vector<const WordEntry*> WordsOf(const AppVocabulary& vocabulary, int32_t categoryID) {
  std::vector<const WordEntry*> words;
  for (const WordEntry& word : vocabulary.words) {
    if (word.wordCategoryID == categoryID) words.push_back(&word);
  }
  return words;
}

// A word is identified by app, category and word id together, because word ids start again at 1 in
// each category. Gives nullptr when no entry matches, and the first match otherwise.
const WordEntry* FindWord(int32_t appID, int32_t categoryID, int32_t wordID) {
  for (const WordEntry& word : FindAppVocabulary(appID).words) {
    if (word.wordCategoryID == categoryID && word.wordID == wordID) return &word;
  }
  return nullptr;
}

std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Reading each byte as unsigned char matters for UTF-8: 0xc3 gives indexes 12 and 3, so "c3",
  // while a signed char would be negative there and index before the start of kDigits.
  for (unsigned char c : text) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

TEST(CatalogueTest, CategoriesOfEveryAppIdMatchTheTable) {
  for (int32_t appID : AllIdsAndOutsiders()) {
    SCOPED_TRACE(appID);
    const AppVocabulary vocabulary = FindAppVocabulary(appID);
    const std::optional<ExpectedApp> expected = Expected(appID);
    // An id missing from the table has no category entries to compare, so only the two empty lists
    // are checked before moving on.
    if (!expected) {
      EXPECT_TRUE(vocabulary.categories.empty());
      EXPECT_TRUE(vocabulary.words.empty());
      continue;
    }
    EXPECT_EQ(vocabulary.appID, appID);
    // The size is asserted because the loop below indexes three elements. A failure here leaves
    // the whole test, so later ids are not checked in that run.
    ASSERT_EQ(vocabulary.categories.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(vocabulary.categories[i].categoryID, i + 1);
      EXPECT_EQ(vocabulary.categories[i].categoryName, expected->categories[i].name);
      EXPECT_EQ(vocabulary.categories[i].wordCount, expected->categories[i].count);
    }
    // Works in both directions: a missing word list fails for a kWithWords app, and an unexpected
    // one fails for a kCategoriesOnly app.
    EXPECT_EQ(vocabulary.words.empty(), expected->words == kCategoriesOnly);
  }
}

TEST(CatalogueTest, WordListsKeepTheCategoryInvariants) {
  for (const ExpectedApp& app : kCategoryTable) {
    if (app.words == kCategoriesOnly) continue;
    SCOPED_TRACE(app.appID);
    const AppVocabulary vocabulary = FindAppVocabulary(app.appID);
    // Starting at 1 and never allowing a step down, together with the upper limit of 3, keeps
    // categories in range and in contiguous blocks. A sequence 1, 2, 1 fails at its third word,
    // and a category 0 fails at once.
    int32_t previousCategory = 1;
    for (const WordEntry& word : vocabulary.words) {
      EXPECT_GE(word.wordCategoryID, previousCategory) << word.wordName;
      EXPECT_LE(word.wordCategoryID, 3) << word.wordName;
      EXPECT_FALSE(word.wordName.empty());
      previousCategory = word.wordCategoryID;
    }
    for (int32_t c = 1; c <= 3; ++c) {
      SCOPED_TRACE(c);
      const auto words = WordsOf(vocabulary, c);
      ASSERT_EQ(static_cast<int32_t>(words.size()), app.categories[c - 1].count);
      std::vector<int32_t> ids;
      for (const WordEntry* word : words) ids.push_back(word->wordID);
      // Sorting first makes this check independent of list order. The sorted ids must be exactly 1
      // to n, so gaps and repeats both show: 1, 2, 2 fails at the third place, where 3 is
      // expected.
      std::sort(ids.begin(), ids.end());
      for (int32_t i = 0; i < static_cast<int32_t>(ids.size()); ++i) EXPECT_EQ(ids[i], i + 1);
    }
  }
}

// Fixed totals guard against the catalogue and kCategoryTable being changed together by mistake.
// The table has 41 apps, 6 of them without words; leaving out app 55 as well gives 34. App 55 adds
// its 41 words at the end, taking 2160 to 2201.
TEST(CatalogueTest, WordTotals) {
  int64_t withoutBathroom = 0;
  int32_t apps = 0;
  for (const ExpectedApp& app : kCategoryTable) {
    if (app.words == kCategoriesOnly || app.appID == 55) continue;
    ++apps;
    withoutBathroom += static_cast<int64_t>(FindAppVocabulary(app.appID).words.size());
  }
  EXPECT_EQ(apps, 34);
  EXPECT_EQ(withoutBathroom, 2160);
  EXPECT_EQ(withoutBathroom + static_cast<int64_t>(FindAppVocabulary(55).words.size()), 2201);
}

// First and last mean the ends of the category as listed, not its lowest and highest ids: in app
// 7, category 1 the list opens with id 16 and closes with id 10.
struct ReorderedCategory {
  int32_t appID;
  int32_t categoryID;
  std::string_view firstName;
  int32_t firstID;
  std::string_view lastName;
  int32_t lastID;
};

// The only categories whose list order is not id order.
constexpr ReorderedCategory kReordered[] = {
    {2, 3, "die Shallon Scheinbeere", 22, "die Ugli", 25},
    {3, 1, "la pomme", 15, "la pastèque", 12},
    {3, 2, "l'avocat", 1, "la carambole", 4},
    {3, 3, "la myrtille", 12, "le fruit ugli", 19},
    {7, 1, "die Rote Bete", 16, "die Gelbe Zwiebel", 10},
    {7, 2, "die Artischocke", 4, "die Süßkartoffel", 12},
    {7, 3, "der Rucola", 3, "die Zucchini", 12},
    {17, 3, "l'anorak", 2, "les bottes en caoutchouc", 11},
};

// Only the two ends of each list are compared here, plus a few words looked up by id. Together
// they show that a word keeps its given id instead of being numbered by its position.
TEST(CatalogueTest, ReorderedCategoriesKeepListOrderAndGivenIds) {
  for (const ReorderedCategory& r : kReordered) {
    SCOPED_TRACE(testing::Message() << "app " << r.appID << " category " << r.categoryID);
    const auto words = WordsOf(FindAppVocabulary(r.appID), r.categoryID);
    // Stops before front() and back(), which must not be called on an empty vector.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front()->wordName, r.firstName);
    EXPECT_EQ(words.front()->wordID, r.firstID);
    EXPECT_EQ(words.back()->wordName, r.lastName);
    EXPECT_EQ(words.back()->wordID, r.lastID);
  }
  // Id order of app 3's first category begins differently from its list.
  EXPECT_EQ(FindWord(3, 1, 1)->wordName, "l'abricot");
  EXPECT_EQ(FindWord(3, 1, 2)->wordName, "l'ananas");
  EXPECT_EQ(FindWord(3, 1, 3)->wordName, "l'orange");
  // These two look up words by id in other reordered categories, so the id lookup is tried beyond
  // app 3.
  EXPECT_EQ(FindWord(2, 3, 14)->wordName, "die Klementine");
  EXPECT_EQ(FindWord(17, 3, 7)->wordName, "le maillot de bain");
}

TEST(CatalogueTest, EveryOtherCategoryIsInIdOrder) {
  for (const ExpectedApp& app : kCategoryTable) {
    for (int32_t c = 1; c <= 3; ++c) {
      // The comparison below needs this flag to be exact: a category missing from kReordered fails
      // if its ids are out of order, and one listed there fails if its ids turn out to be in
      // order.
      const bool reordered = std::any_of(std::begin(kReordered), std::end(kReordered),
                                         [&](const auto& r) { return r.appID == app.appID && r.categoryID == c; });
      const auto words = WordsOf(FindAppVocabulary(app.appID), c);
      bool inIdOrder = true;
      // Position i must hold id i + 1. App 7, category 2 starts with id 4, so it is out of order
      // at i = 0. An app without words gives an empty list, which counts as in order.
      for (size_t i = 0; i < words.size(); ++i)
        inIdOrder = inIdOrder && words[i]->wordID == static_cast<int32_t>(i) + 1;
      EXPECT_EQ(inIdOrder, !reordered) << "app " << app.appID << " category " << c;
    }
  }
}

TEST(CatalogueTest, OnlyTwoWordsOfApp43StartWithScores) {
  for (const ExpectedApp& app : kCategoryTable) {
    for (const WordEntry& word : FindAppVocabulary(app.appID).words) {
      // Word id 3 or 10 alone would not be enough, since other apps and categories use the same
      // ids; app and category have to match too.
      const bool started = app.appID == 43 && word.wordCategoryID == 1 && (word.wordID == 3 || word.wordID == 10);
      if (started) continue;
      EXPECT_EQ(word.answeredCount, 0) << app.appID << " " << word.wordName;
      EXPECT_EQ(word.correctCount, 0) << app.appID << " " << word.wordName;
      EXPECT_EQ(word.wrongCount, 0) << app.appID << " " << word.wordName;
      EXPECT_EQ(word.points, 0) << app.appID << " " << word.wordName;
    }
  }
  // The two words skipped above are checked here by name and exact score: three answers, three
  // correct, none wrong, 30 points.
  for (const auto& [id, name] :
       {std::pair{3, std::string_view("морковь")}, std::pair{10, std::string_view("зеленый перец")}}) {
    const WordEntry* word = FindWord(43, 1, id);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->wordName, name);
    EXPECT_EQ(word->answeredCount, 3);
    EXPECT_EQ(word->correctCount, 3);
    EXPECT_EQ(word->wrongCount, 0);
    EXPECT_EQ(word->points, 30);
  }
}

// The second pair must be the one that comes later in the word list, because the test compares the
// pairs in list order.
struct Duplicate {
  int32_t appID;
  std::string_view name;
  std::pair<int32_t, int32_t> first;  // category, id
  std::pair<int32_t, int32_t> second;
};

constexpr Duplicate kDuplicates[] = {
    {3, "la myrtille", {2, 9}, {3, 12}},         {4, "yaban mersini", {2, 12}, {3, 13}}, {5, "черника", {2, 3}, {3, 1}},
    {17, "le maillot de bain", {1, 21}, {3, 7}}, {18, "mayo", {1, 23}, {3, 6}},
};

// Works in two passes. The first finds repeated names and requires each to be in kDuplicates; the
// second confirms that both entries of each listed duplicate exist, which the first would miss if
// a name stood only once.
TEST(CatalogueTest, TextsStandingTwiceAreTwoWordsAndNoOthersRepeat) {
  for (const ExpectedApp& app : kCategoryTable) {
    std::map<std::string_view, std::vector<std::pair<int32_t, int32_t>>> keysByName;
    for (const WordEntry& word : FindAppVocabulary(app.appID).words) {
      // Grouping by exact text puts repeats under one key, with their positions in list order. In
      // app 3, "la myrtille" collects (2, 9) and then (3, 12).
      keysByName[word.wordName].emplace_back(word.wordCategoryID, word.wordID);
    }
    for (const auto& entry : keysByName) {
      const std::string_view name = entry.first;
      const auto& keys = entry.second;
      if (keys.size() == 1) continue;
      const auto expected = std::find_if(std::begin(kDuplicates), std::end(kDuplicates),
                                         [&](const Duplicate& d) { return d.appID == app.appID && d.name == name; });
      ASSERT_NE(expected, std::end(kDuplicates)) << "unexpected repeat in app " << app.appID << ": " << name;
      // Comparing whole vectors also rejects a third occurrence of a listed name. The outer
      // parentheses keep the comma inside the braces from splitting the macro's arguments.
      EXPECT_EQ(keys, (std::vector{expected->first, expected->second}));
    }
  }
  for (const Duplicate& d : kDuplicates) {
    SCOPED_TRACE(d.name);
    ASSERT_NE(FindWord(d.appID, d.first.first, d.first.second), nullptr);
    ASSERT_NE(FindWord(d.appID, d.second.first, d.second.second), nullptr);
    EXPECT_EQ(FindWord(d.appID, d.first.first, d.first.second)->wordName, d.name);
    EXPECT_EQ(FindWord(d.appID, d.second.first, d.second.second)->wordName, d.name);
  }
}

// Comparing bytes also pins the composed form of accented letters. The word for app 4 begins with
// c3a7, a single ç; a plain c followed by a combining cedilla would look the same on screen but
// give 63cca7.
TEST(CatalogueTest, NamesOutsideAsciiAreStoredByteForByte) {
  struct Case {
    int32_t appID, categoryID, wordID;
    std::string_view hex;  // UTF-8 bytes, independent of how this file is read
  };
  const Case cases[] = {
      {4, 1, 3, "c3a7696c656b"},                                 // çilek
      {43, 1, 3, "d0bcd0bed180d0bad0bed0b2d18c"},                // морковь
      {5, 1, 4, "d0a7d0b5d180d0b5d188d0bdd18f"},                 // Черешня, capital as listed
      {43, 1, 1, "d181d0b2d191d0bad0bbd0b0"},                    // свёкла
      {27, 3, 11, "6465722053747261c39f656e686f62656c"},         // der Straßenhobel
      {29, 1, 4, "6c27657363616c696572206dc3a963616e69717565"},  // l'escalier mécanique
      {30, 1, 1, "616cc4b1c59f76657269c59f20617261626173c4b1"},  // alışveriş arabası
      {7, 2, 7, "646965204a616c617065c3b16f"},                   // die Jalapeño
  };
  for (const Case& c : cases) {
    const WordEntry* word = FindWord(c.appID, c.categoryID, c.wordID);
    ASSERT_NE(word, nullptr) << c.hex;
    EXPECT_EQ(Hex(word->wordName), c.hex);
  }
}

// Spells out one complete app, so a swapped, renamed or misplaced word shows even where counts and
// id ranges still fit.
TEST(CatalogueTest, BathroomWordsInFull) {
  const std::vector<std::vector<std::string_view>> expected = {
      {"bathtub", "comb", "deodorant", "hairbrush", "hand towel", "mirror", "razor", "shampoo", "shaving foam",
       "shower", "soap", "toilet paper", "toilet", "toothbrush", "toothpaste"},
      {"bath mat", "bath screen", "bathrobe", "cotton pads", "cotton buds", "tissue", "soap dish", "sponge",
       "toothbrush holder", "air freshener", "hairdryer", "toilet brush", "dental floss", "laundry basket"},
      {"bathroom cabinet", "sink cabinet", "toilet flush", "cistern", "toilet lid", "toilet seat", "toilet bowl",
       "soap dispenser", "towel rail", "plunger", "washbasin", "faucet"},
  };
  const AppVocabulary vocabulary = FindAppVocabulary(55);
  // The expected lists hold 15, 14 and 12 names, 41 together, so position stays within the word
  // list once this size is confirmed.
  ASSERT_EQ(vocabulary.words.size(), 41u);
  size_t position = 0;
  for (int32_t c = 1; c <= 3; ++c) {
    // i restarts with each category and gives the word id, while position runs on through the
    // whole list: the first word of category 2 has i = 0 and position 15.
    for (size_t i = 0; i < expected[c - 1].size(); ++i, ++position) {
      const WordEntry& word = vocabulary.words[position];
      EXPECT_EQ(word.wordCategoryID, c);
      EXPECT_EQ(word.wordID, static_cast<int32_t>(i) + 1);
      EXPECT_EQ(word.wordName, expected[c - 1][i]);
    }
  }
}

TEST(CatalogueTest, LanguageOfEveryAppWithWords) {
  for (int32_t appID : AllIdsAndOutsiders()) {
    const bool hasWords = !FindAppVocabulary(appID).words.empty();
    // The language must be empty exactly when there are no words. Having categories is not enough:
    // app 10 has three and still expects an empty language.
    EXPECT_EQ(vocabulary::AppLanguage(appID).empty(), !hasWords) << appID;
  }
  const std::pair<int32_t, std::string_view> cases[] = {
      {55, "en-gb"}, {0, "en-gb"}, {2, "de"}, {51, "de"}, {3, "fr-fr"},  {29, "fr-fr"},
      {4, "tr"},     {46, "tr"},   {5, "ru"}, {43, "ru"}, {50, "en-us"}, {10, ""},
  };
  for (const auto& [appID, language] : cases) EXPECT_EQ(vocabulary::AppLanguage(appID), language) << appID;
}

TEST(CatalogueJsonTest, BathroomAppAsCompactJsonInListOrder) {
  const std::string json = vocabulary::CatalogueToJson(55);
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
  // text starts with this prefix. That fixes the key order, which the parsed object could not
  // show.
  EXPECT_EQ(
      json.rfind(
          R"({"appID":55,"language":"en-gb","categories":[{"categoryID":1,"categoryName":"Easy","wordCount":15},)", 0),
      0u)
      << json.substr(0, 200);
  EXPECT_NE(json.find(R"("words":[{"wordCategoryID":1,"wordID":1,"wordName":"bathtub"},)"), std::string::npos);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  // A space after a colon or between a comma and the next key would mean a spaced layout; with the
  // newline check above, these keep the output compact.
  EXPECT_EQ(json.find("\": "), std::string::npos);
  EXPECT_EQ(json.find(", \""), std::string::npos);
  const auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed["categories"].size(), 3u);
  ASSERT_EQ(parsed["words"].size(), 41u);
  // Index 40 is the last of the 41 words, so a list cut short or put in another order would not
  // end with this one.
  EXPECT_EQ(parsed["words"][40]["wordName"], "faucet");
  EXPECT_EQ(parsed["words"][40]["wordCategoryID"], 3);
  EXPECT_EQ(parsed["words"][40]["wordID"], 12);
}

// App 3 suits both checks, having accented names and a list that is not in id order.
TEST(CatalogueJsonTest, NonAsciiUnescapedAndListOrderKept) {
  const std::string json = vocabulary::CatalogueToJson(3);
  EXPECT_EQ(json.find("\\u"), std::string::npos);
  // Matching across the category border shows the order in the raw text: id 12 closes category 1
  // and is followed directly by id 1 of category 2. The same string shows è written as itself.
  EXPECT_NE(
      json.find(
          R"({"wordCategoryID":1,"wordID":12,"wordName":"la pastèque"},{"wordCategoryID":2,"wordID":1,"wordName":"l'avocat"})"),
      std::string::npos);
  const auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed["language"], "fr-fr");
  EXPECT_EQ(parsed["words"][0]["wordName"], "la pomme");
  EXPECT_EQ(parsed["words"][0]["wordID"], 15);
}

// Id 24 is a gap inside the range and -1 lies outside it; both must still give a complete object
// with empty arrays, not null or missing keys. App 41 is the case between, with three categories
// but no words.
TEST(CatalogueJsonTest, IdsWithoutCatalogueGiveEmptyLists) {
  EXPECT_EQ(vocabulary::CatalogueToJson(24), R"({"appID":24,"language":"","categories":[],"words":[]})");
  EXPECT_EQ(vocabulary::CatalogueToJson(-1), R"({"appID":-1,"language":"","categories":[],"words":[]})");
  const auto parsed = nlohmann::json::parse(vocabulary::CatalogueToJson(41));
  EXPECT_EQ(parsed["categories"].size(), 3u);
  EXPECT_TRUE(parsed["words"].empty());
}

}  // namespace
