#pragma once
// The shared state of the app for the life of the process, the word and
// category records, and the app-core operations over them. Screens pass nothing
// to each other: one screen writes these fields, the next one reads them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/AppRegistry.hpp"

#ifndef KIDWORDS_APP_ID
#define KIDWORDS_APP_ID 55
#endif

namespace engine {
class AudioSource;
}

/// One word of the selected app with the learner's progress on it. The pair
/// (wordCategoryID, wordID) is the word key; it also names the word's picture
/// and pronunciation. Field order is the member order of the progress record.
struct Word {
  int32_t wordID = 0;
  std::string wordName;  // UTF-8, as displayed
  int32_t wordCategoryID = 0;
  int32_t answeredCount = 0;
  int32_t correctCount = 0;
  int32_t wrongCount = 0;
  int32_t points = 0;  // may be negative, never clamped
  int32_t masteredShown = 0;  // 1 once the mastered panel was shown since the word reached 30

  /// Every number 0, the name empty.
  Word() = default;
  /// The eight fields in declaration order.
  Word(int32_t wordID, std::string wordName, int32_t wordCategoryID, int32_t answeredCount,
       int32_t correctCount, int32_t wrongCount, int32_t points, int32_t masteredShown)
      : wordID(wordID),
        wordName(std::move(wordName)),
        wordCategoryID(wordCategoryID),
        answeredCount(answeredCount),
        correctCount(correctCount),
        wrongCount(wrongCount),
        points(points),
        masteredShown(masteredShown) {}

  bool operator==(const Word&) const = default;
};

/// One difficulty category of an app. wordCount is the declared count of the
/// vocabulary, never recomputed from the word list.
struct Category {
  int32_t appID = 0;
  int32_t categoryID = 0;  // 1, 2 or 3
  std::string categoryName;
  int32_t wordCount = 0;

  /// Every number 0, the name empty.
  Category() = default;
  /// The four fields in declaration order.
  Category(int32_t appID, int32_t categoryID, std::string categoryName, int32_t wordCount)
      : appID(appID), categoryID(categoryID), categoryName(std::move(categoryName)), wordCount(wordCount) {}

  bool operator==(const Category&) const = default;
};

/// The whole shared state and the app-core operations. Fields are read and
/// written in place; there are no accessors. Records are shared: the store's
/// lists and every query result hold the very same objects.
struct GlobalsManager {
  GlobalsManager() = delete;

  enum class enumGameType : int32_t { Learn = 0, Play = 1 };
  enum class enumWordOrder : int32_t { Descending = 0, Ascending = 1 };
  enum class enumWordLimit : int32_t { Limited = 0, NoLimit = 1 };

  using WordPtr = std::shared_ptr<Word>;
  using CategoryPtr = std::shared_ptr<Category>;
  using WordList = std::vector<WordPtr>;

  // ---- State ----

  /// What the category screen opens next.
  static inline enumGameType gameType = enumGameType::Learn;
  static inline enumWordOrder wordOrder = enumWordOrder::Descending;
  static inline enumWordLimit wordLimit = enumWordLimit::Limited;
  /// When true the ad display requests the network's test units.
  static inline bool showTestAdmob = false;
  /// The selected app: index into the registry columns and key of the vocabulary.
  static inline int32_t selectedAppID = KIDWORDS_APP_ID;
  static inline std::array<int32_t, core::kAppCount> appIDs = core::AppIdColumn();
  static inline std::array<std::string, core::kAppCount> appAndroidIds = core::AndroidIdColumn();
  static inline std::array<std::string, core::kAppCount> appTitles = core::TitleColumn();
  /// The word on display (learn screen) or asked (play screen).
  static inline int32_t currentWordNo = 1;
  /// The category picked on the category screen.
  static inline int32_t selectedCategory = 1;
  /// First segment of every asset path.
  static inline std::string resourcePath = "words";
  /// The word store, in store order.
  static inline WordList wordList;
  /// The selected app's categories.
  static inline std::vector<CategoryPtr> categoryList;
  /// Word ids asked in the current quiz, in asking order.
  static inline std::vector<int32_t> selectedList;
  static inline int32_t wordCount = 0;
  static inline int32_t plusPoint = 10;
  static inline int32_t minusPoint = -5;
  static inline int32_t masterPoints = 30;
  static inline int32_t playPoint = 0;
  static inline int32_t playQuestionMax = 10;
  static inline int32_t playQuestionCurrent = 0;
  static inline int32_t playCorrectCount = 0;
  static inline int32_t playWrongCount = 0;
  /// In-memory copies of the two sound switches; decisions read the stored entries.
  static inline int32_t wordSoundStatus = 1;
  static inline int32_t systemSoundStatus = 1;
  static inline int32_t rateReminderFreq = 10;
  static inline std::array<std::string, core::kAppCount> bannerIds = core::BannerIdColumn();
  static inline std::array<std::string, core::kAppCount> intersIds = core::InterstitialIdColumn();
  static inline std::array<std::string, core::kAppCount> rewardIds = core::RewardIdColumn();

  /// Puts every field back to its initial value; the lists are emptied in place.
  static void ResetState();

  // ---- Word store queries (WordQueries.cpp) ----

  /// Name of the selected app's category; "" when the app has no such category.
  static std::string GetCategoryName(int32_t categoryID);
  /// Declared word count of the selected app's category; 0 when it has none.
  static int32_t GetCategoryWordsCount(int32_t categoryID);
  /// The category's words by wordID ascending.
  static WordList GetWordListByCategory(int32_t categoryID);
  /// At most 10 of the category's words in random order (own generator per call).
  static WordList GetRandomWordListByCategory(int32_t categoryID);
  /// The category's words by points (stable both ways), at most 10 unless NoLimit.
  static WordList GetWordListByPoints(int32_t categoryID, enumWordOrder wordOrder, enumWordLimit limit);
  /// Every word of the store, by points descending (stable).
  static WordList GetStats();
  /// The category's words whose id is in selectedList, in store order, each once.
  static WordList GetSelectedWordListByCategory(int32_t categoryID);
  /// The first word in store order with this key, or empty.
  static WordPtr GetWordByIDinCategory(int32_t wordID, int32_t categoryID);
  /// Sum of points over the store (wraps at the 32-bit limits).
  static int32_t GetTotalPoints();
  /// Sum of the declared word counts of the selected app's categories.
  static int32_t GetTotalWordsCount();
  /// Number of words with points >= masterPoints.
  static int32_t GetTotalMasteredWordsCount();

  /// Shuffles in place: for i from n down to 2, swap element i-1 with a
  /// uniformly drawn element of [0, i).
  template <typename T>
  static void Shuffle(std::span<T> array) {
    if (!_random) _random = NewTimeSeededGenerator();
    for (std::size_t i = array.size(); i >= 2; --i) {
      std::uniform_int_distribution<std::size_t> draw(0, i - 1);
      std::size_t k = draw(*_random);
      using std::swap;
      swap(array[k], array[i - 1]);
    }
  }
  template <typename T>
  static void Shuffle(std::vector<T>& array) {
    Shuffle(std::span<T>(array));
  }

  // ---- Scoring (Scoring.cpp) ----

  /// Scores one answer of the word (categoryID, wordID): +plusPoint or
  /// +minusPoint on the word and the quiz, and the counters. No word, no change.
  static void AddPoints(int32_t wordID, int32_t categoryID, bool isCorrect);
  /// Deletes every stored entry; the in-memory state is left as it is.
  static void ResetScore();

  // ---- Progress record (ProgressRecord.cpp) ----

  /// Turns arrays of records into the JSON text of a one-field wrapper
  /// {"Items":[...]} and back. Instantiated for Word and Category.
  struct JsonHelper {
    JsonHelper() = delete;

    /// Compact JSON text of a wrapper whose Items is array.
    template <typename T>
    static std::string ToJson(const std::vector<T>& array);
    /// The same, indented when prettyPrint is true.
    template <typename T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint);
    /// The Items of the wrapper in json; empty when json is not one.
    template <typename T>
    static std::vector<T> FromJson(const std::string& json);

   private:
    template <typename T>
    struct Wrapper {
      std::vector<T> Items;
      Wrapper() = default;
    };
  };

  /// Stores the word list as the progress record under "words"; returns the text.
  static std::string SaveWordValuesJSON();
  /// Replaces wordList with the records stored under "words"; returns the text
  /// read. A text that is not a progress record is kept under
  /// "words.unreadable" (then ".2", ".3", ...), "words" is removed and the
  /// default word list of the selected app takes its place.
  static std::string LoadWordValuesJSON();
  /// Stores the word list as an XML document under "words"; returns the text.
  static std::string SaveWordValuesXML();
  /// The text under "words", unparsed.
  static std::string LoadWordValuesXML();

  // ---- Vocabulary (vocabulary/InitVocabulary.cpp) ----

  /// Rebuilds categoryList of the selected app, then builds the default word
  /// list ("words init") or restores the stored one (its text).
  static std::string InitVocabulary();
  /// Fresh records of the selected app's default word list, in catalogue order.
  static WordList DefaultWordList();

  // ---- Navigation (Navigation.cpp) ----

  static void LoadStartScene();
  static void LoadHomeScene();
  static void LoadCategoryScene();
  static void LoadLearnScene();
  static void LoadPlayScene();
  static void LoadPlayReviewScene();
  static void LoadStatsScene();
  static void LoadSettingsScene();
  static void LoadQuitScene();
  static void QuitApplication();
  static void BackKeyHandler();

  // ---- Word media (WordMedia.cpp) ----

  /// Pronunciation of word idx of selectedCategory, if the switch is on.
  static void PlayAudioById(int idx, engine::AudioSource& player);
  /// Same as PlayAudioById(wordId, player).
  static void PlayWord(int wordId, engine::AudioSource& player);
  /// Pronunciation of word currentWordNo of selectedCategory, whatever the switch.
  static void ListenCurrentWord(engine::AudioSource& player);
  /// Points the word pictures and pronunciations of every category of the
  /// selected app at that app's own folder (apps/<id>/words/<c>), so a build
  /// never shows another app's picture; app 55 keeps words/ as it is.
  static void MountWordMedia();

  // ---- Rate reminder and store links (RateReminder.cpp) ----

  static void RateStatusCheck();
  static void OpenRateUrl();
  static void OpenDeveloperUrl();

  // ---- Ads (ads/) ----

  static void ShowBannerAds();
  static void HideBannerAds();
  static void ShowInterAds();

 private:
  static std::mt19937 NewTimeSeededGenerator();
  /// Used only by Shuffle; seeded at its first use, after the run's seed is set.
  static inline std::optional<std::mt19937> _random;
};
