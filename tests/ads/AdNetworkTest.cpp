// The pieces of our ad network: unit id form, events, requests, house ads.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdEvent.hpp"
#include "ads/AdNetwork.hpp"
#include "ads/AdRequest.hpp"
#include "core/AppRegistry.hpp"
#include "core/GlobalsManager.hpp"

namespace {

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct UnitIdCase {
  const char* label;
  std::string text;
  bool valid;
};

class AdUnitIdTest : public ::testing::TestWithParam<UnitIdCase> {};

TEST_P(AdUnitIdTest, NetworkFormIsPrefixSixteenDigitsSlashTenDigits) {
  // The quotes make an empty text, a blank or a trailing space visible in a failure message.
  EXPECT_EQ(ads::IsNetworkUnitId(GetParam().text), GetParam().valid) << "\"" << GetParam().text << "\"";
}

// From OtherPrefix on, each text breaks one part of an otherwise valid id. LetterInUnit keeps its
// ten characters, so checking the length alone would accept it, and TrailingSpace requires the
// whole text to match, not just its beginning.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdUnitIdTest,
    ::testing::Values(UnitIdCase{"Registry", core::AdUnitId("6486013124"), true},
                      UnitIdCase{"TestBanner", std::string(ads::kTestBannerUnitId), true},
                      UnitIdCase{"TestInterstitial", std::string(ads::kTestInterstitialUnitId), true},
                      UnitIdCase{"BlankOfRow47", " ", false}, UnitIdCase{"Empty", "", false},
                      UnitIdCase{"OtherPrefix", "ca-app-pub-4817302956614820/6486013124", false},
                      UnitIdCase{"FifteenDigitPublisher", "kwads-app-pub-481730295661482/6486013124", false},
                      UnitIdCase{"NineDigitUnit", "kwads-app-pub-4817302956614820/648601312", false},
                      UnitIdCase{"LetterInUnit", "kwads-app-pub-4817302956614820/64860131x4", false},
                      UnitIdCase{"NoSlash", "kwads-app-pub-4817302956614820-6486013124", false},
                      UnitIdCase{"TrailingSpace", "kwads-app-pub-4817302956614820/6486013124 ", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AdUnitRegistryTest, EveryRegistryRowButFortySevenHasWellFormedUnits) {
  for (int32_t app = 0; app < core::kAppCount; ++app) {
    const auto i = static_cast<std::size_t>(app);
    // Row 47 is expected to be malformed, so the test also fails if that row is given valid units.
    const bool expected = app != 47;
    EXPECT_EQ(ads::IsNetworkUnitId(GlobalsManager::bannerIds[i]), expected) << app;
    EXPECT_EQ(ads::IsNetworkUnitId(GlobalsManager::intersIds[i]), expected) << app;
  }
}

TEST(AdEventTest, HandlersRunInAttachOrderAndDetachRemovesTheLastOfItsName) {
  ads::AdEvent<> event;
  std::vector<std::string> ran;
  event.Attach("a", [&] { ran.push_back("a1"); });
  event.Attach("b", [&] { ran.push_back("b"); });
  event.Attach("a", [&] { ran.push_back("a2"); });
  // Takes away a2, the later of the two handlers named "a", so the raise runs a1 and then b.
  EXPECT_TRUE(event.Detach("a"));
  event.Raise();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b"}));
  EXPECT_TRUE(event.Detach("a"));
  // With no handler of that name left, Detach reports false and leaves b in place.
  EXPECT_FALSE(event.Detach("a"));
  EXPECT_EQ(event.Names(), std::vector<std::string>{"b"});
}

// Detaching before attaching makes a repeated hook-up harmless: a second round replaces the
// handler instead of adding another that would run twice.
TEST(AdEventTest, DetachThenAttachLeavesOneHandlerAtTheEnd) {
  ads::AdEvent<> closed;
  closed.Attach("HandleClosed", [] {});
  closed.Detach("Delegate");  // nothing attached yet: no harm
  closed.Attach("Delegate", [] {});
  closed.Detach("Delegate");
  closed.Attach("Delegate", [] {});
  EXPECT_EQ(closed.Names(), (std::vector<std::string>{"HandleClosed", "Delegate"}));
}

TEST(AdEventTest, AHandlerMayChangeTheListWhileTheEventIsRaised) {
  ads::AdEvent<const std::string&> event;
  std::vector<std::string> seen;
  event.Attach("once", [&](const std::string& m) {
    seen.push_back("once:" + m);
    event.Detach("once");
    event.Attach("late", [&](const std::string& m2) { seen.push_back("late:" + m2); });
  });
  event.Attach("always", [&](const std::string& m) { seen.push_back("always:" + m); });
  event.Raise("x");
  event.Raise("y");
  // A raise works on the list as it stood at its start. During "x", always still runs although
  // once has removed itself, and late, attached meanwhile, waits. By "y" the list is always, then
  // late.
  EXPECT_EQ(seen, (std::vector<std::string>{"once:x", "always:x", "always:y", "late:y"}));
}

TEST(AdRequestTest, BuilderCarriesStringExtras) {
  // Adding the same key again replaces its value, so one extra remains.
  ads::AdRequest r = ads::AdRequest::Builder().AddExtra("color_bg", "000000").AddExtra("color_bg", "9B30FF").Build();
  EXPECT_EQ(r.Extra("color_bg"), "9B30FF");
  EXPECT_EQ(r.Extras().size(), 1u);
  // A missing key gives no value at all, not an empty string.
  EXPECT_EQ(r.Extra("missing"), std::nullopt);
}

TEST(AdRequestTest, BackgroundColourAcceptsOnlySixHexDigits) {
  // The colour is given without "#" and returned with it. The next texts fall back to the default:
  // five digits, six characters with a G, and nothing.
  EXPECT_EQ(ads::BackgroundColour("9B30FF", "#000000"), "#9B30FF");
  EXPECT_EQ(ads::BackgroundColour("9B30F", "#000000"), "#000000");
  EXPECT_EQ(ads::BackgroundColour("9B30FG", "#000000"), "#000000");
  EXPECT_EQ(ads::BackgroundColour("", "#000000"), "#000000");
}

TEST(HouseAdTest, AdvertisesEveryOtherAppInTurnButNeverTheAppItself) {
  std::set<int32_t> seen;
  // Two rounds' worth of calls reach all the other apps wherever in the turn the first call
  // happens to begin.
  for (int i = 0; i < 2 * core::kAppCount; ++i) {
    ads::HouseAd ad = ads::NextHouseAd(55);
    ASSERT_NE(ad.appID, 55);
    // An app id is also its row number in the registry.
    const auto& row = core::AppRegistryRows()[static_cast<std::size_t>(ad.appID)];
    EXPECT_EQ(ad.title, row.title);
    EXPECT_EQ(ad.link, "market://details?id=" + std::string(row.androidId));
    seen.insert(ad.appID);
  }
  // Every app but number 55 itself has been advertised.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(core::kAppCount - 1));
}

}  // namespace
