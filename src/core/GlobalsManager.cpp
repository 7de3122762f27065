// The initial values of the shared state, restored on demand.
#include "core/GlobalsManager.hpp"

#include "engine/Random.hpp"

// The selected app indexes every registry column (store page, share text, ad
// units); a build for an id outside the family would read past their ends.
static_assert(KIDWORDS_APP_ID >= 0 && KIDWORDS_APP_ID < core::kAppCount,
              "KIDWORDS_APP_ID must be the id of an app of the family (0 to 55)");

std::mt19937 GlobalsManager::NewTimeSeededGenerator() {
  // The clock seed is 64 bits; feed both halves so seeds a few ticks apart differ.
  const uint64_t seed = engine::Random::TimeSeed();
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  return std::mt19937(seq);
}

void GlobalsManager::ResetState() {
  gameType = enumGameType::Learn;
  wordOrder = enumWordOrder::Descending;
  wordLimit = enumWordLimit::Limited;
  showTestAdmob = false;
  selectedAppID = KIDWORDS_APP_ID;
  appIDs = core::AppIdColumn();
  appAndroidIds = core::AndroidIdColumn();
  appTitles = core::TitleColumn();
  currentWordNo = 1;
  selectedCategory = 1;
  resourcePath = "words";
  wordList.clear();
  categoryList.clear();
  selectedList.clear();
  wordCount = 0;
  plusPoint = 10;
  minusPoint = -5;
  masterPoints = 30;
  playPoint = 0;
  playQuestionMax = 10;
  playQuestionCurrent = 0;
  playCorrectCount = 0;
  playWrongCount = 0;
  wordSoundStatus = 1;
  systemSoundStatus = 1;
  rateReminderFreq = 10;
  bannerIds = core::BannerIdColumn();
  intersIds = core::InterstitialIdColumn();
  rewardIds = core::RewardIdColumn();
  _random.reset();
}
