// The registry rows: forms every consumer relies on (store links, ad layer).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

#include "core/AppRegistry.hpp"
#include "core/GlobalsManager.hpp"

namespace {

// Checks the per-app columns of GlobalsManager, which run in parallel: one index picks the package
// id, title and three ad units of one app. The first test walks ids 0 to kAppCount - 1 and
// collects package ids and ad units in sets to catch repeats across rows. The others pin a few
// known titles and rows and try core::IsAdUnitId on near misses.
TEST(AppRegistryTest, EveryRowHasTheDocumentedForms) {
  const std::regex packageForm(R"([a-z][a-z0-9_]*(\.[a-z0-9_]+)+)");
  std::set<std::string> packages;
  std::set<std::string> adUnits;
  for (int32_t id = 0; id < core::kAppCount; ++id) {
    SCOPED_TRACE("app id " + std::to_string(id));
    const auto i = static_cast<std::size_t>(id);
    EXPECT_TRUE(std::regex_match(GlobalsManager::appAndroidIds[i], packageForm)) << GlobalsManager::appAndroidIds[i];
    EXPECT_TRUE(packages.insert(GlobalsManager::appAndroidIds[i]).second) << "package id used twice";
    EXPECT_FALSE(GlobalsManager::appTitles[i].empty());
    // The limit counts bytes; "Vegetables in Russian" (10 + 4 + 7 = 21) just fits.
    EXPECT_LE(GlobalsManager::appTitles[i].size(), 21u) << GlobalsManager::appTitles[i];
    for (const auto* column : {&GlobalsManager::bannerIds, &GlobalsManager::intersIds, &GlobalsManager::rewardIds}) {
      const std::string& unit = (*column)[i];
      // App 47 holds a single space in all three columns, which is not a valid unit id. It stays
      // out of the set, where its second space would count as a repeat.
      if (id == 47) {
        EXPECT_EQ(unit, " ");
      } else {
        EXPECT_TRUE(core::IsAdUnitId(unit)) << unit;
        // One set serves all three columns, so a banner id may not return as a reward id either,
        // in the same app or in another.
        EXPECT_TRUE(adUnits.insert(unit).second) << "ad unit used twice: " << unit;
      }
    }
  }
}

TEST(AppRegistryTest, TitlesNameTopicAndLanguage) {
  struct Case {
    int32_t id;
    const char* title;
  } const cases[] = {
      {55, "Bathroom in English"}, {3, "Fruits in French"},       {43, "Vegetables in Russian"},
      {21, "Jobs in German"},      {46, "Colors in Turkish"},     {10, "KidWords App 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalsManager::appTitles[static_cast<std::size_t>(c.id)], c.title);
}

TEST(AppRegistryTest, AdUnitIdFormIsCheckedExactly) {
  const std::string good = core::AdUnitId("1234567890");
  EXPECT_EQ(good, std::string(core::kAdUnitPrefix) + std::string(core::kAdPublisherNumber) + "/1234567890");
  EXPECT_TRUE(core::IsAdUnitId(good));
  EXPECT_EQ(core::kAdPublisherNumber.size(), 16u);
  const std::string pub(core::kAdPublisherNumber);
  // Apart from the blank and empty texts, each entry breaks one part of the form: the digit count,
  // a digit, the slash, the publisher or the prefix.
  for (const std::string& bad : std::vector<std::string>{std::string(" "), std::string(),
                                "kwads-app-pub-" + pub + "/123456789",       // 9 digits
                                "kwads-app-pub-" + pub + "/12345678901",     // 11 digits
                                "kwads-app-pub-" + pub + "/12345678x0",      // not a digit
                                "kwads-app-pub-" + pub + "-1234567890",      // no slash
                                std::string("kwads-app-pub-0000000000000000/1234567890"),  // another publisher
                                "ca-app-pub-" + pub + "/1234567890"}) {
    EXPECT_FALSE(core::IsAdUnitId(bad)) << bad;
  }
}

TEST(AppRegistryTest, SelectedRowSwitchesWithTheAppId) {
  // Every consumer indexes the columns by selectedAppID; rows must not bleed.
  EXPECT_EQ(GlobalsManager::appAndroidIds[55], "org.kidwords.bathroom.en");
  EXPECT_EQ(GlobalsManager::appAndroidIds[3], "org.kidwords.fruits.fr");
  EXPECT_NE(GlobalsManager::bannerIds[55], GlobalsManager::bannerIds[3]);
  EXPECT_EQ(core::AppRegistryRows()[3].appID, 3);
}

}  // namespace
