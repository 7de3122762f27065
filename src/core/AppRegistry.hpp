#pragma once
// The app registry of the KidWords family: one row per app id (0..55) with the
// store package id, the display title and the three ad units of that app. Only
// the row of the selected app is used at run time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

/// Number of apps in the family; app ids run from 0 to kAppCount - 1.
inline constexpr int32_t kAppCount = 56;

/// Every ad unit id of our ad network reads
/// kAdUnitPrefix + kAdPublisherNumber + "/" + a 10-digit unit number.
inline constexpr std::string_view kAdUnitPrefix = "kwads-app-pub-";
inline constexpr std::string_view kAdPublisherNumber = "4817302956614820";
inline constexpr std::size_t kAdUnitNumberDigits = 10;

/// What an ad column holds for an app that has no ad units of its own (app 47).
inline constexpr std::string_view kNoAdUnit = " ";

/// One app of the family. The ad fields hold the bare 10-digit unit numbers
/// (or kNoAdUnit); the columns below expand them to full ad unit ids.
struct AppRegistryRow {
  int32_t appID;
  std::string_view androidId;
  std::string_view title;
  std::string_view bannerUnit;
  std::string_view interstitialUnit;
  std::string_view rewardUnit;
};

/// The rows, indexed by app id.
const std::array<AppRegistryRow, kAppCount>& AppRegistryRows();

/// The full ad unit id of a 10-digit unit number of our publisher.
std::string AdUnitId(std::string_view unitNumber);

/// Whether text has the form of an ad unit id of our network and publisher.
bool IsAdUnitId(std::string_view text);

/// The registry columns, as the shared state holds them.
std::array<int32_t, kAppCount> AppIdColumn();
std::array<std::string, kAppCount> AndroidIdColumn();
std::array<std::string, kAppCount> TitleColumn();
std::array<std::string, kAppCount> BannerIdColumn();
std::array<std::string, kAppCount> InterstitialIdColumn();
std::array<std::string, kAppCount> RewardIdColumn();

}  // namespace core
