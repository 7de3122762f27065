#pragma once
// What our small ad network knows: the form of an ad unit id, its published
// test units, how long a load takes, and the house ads it serves (the other
// apps of the family, with their store links).

#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

/// The network's test units: they always fill, for any app.
inline constexpr std::string_view kTestBannerUnitId = "kwads-app-pub-0000000000000000/1000000001";
inline constexpr std::string_view kTestInterstitialUnitId = "kwads-app-pub-0000000000000000/1000000002";

/// A load answers on a later frame, never inside the call that asked.
inline constexpr double kLoadSeconds = 0.25;

/// Store page of a package, as the device's store app opens it.
std::string StoreLink(std::string_view packageId);

/// Whether text has the network's form: "kwads-app-pub-", 16 digits, "/", 10 digits.
bool IsNetworkUnitId(std::string_view text);

/// The message a load fails with for a unit id that is not of the network's form.
std::string InvalidUnitMessage(std::string_view unitId);

/// One advertised app of the family.
struct HouseAd {
  int32_t appID = -1;
  std::string title;
  std::string packageId;
  std::string link;  // StoreLink(packageId)
};

/// The next house ad for an app: the other apps of the family in turn, never
/// the app itself. Deterministic (no draw from the engine's generator), so ads
/// never disturb the quiz's random draws.
HouseAd NextHouseAd(int32_t forAppID);

/// "#rrggbb" from a "color_bg" extra ("9B30FF"), or the fallback when malformed.
std::string BackgroundColour(const std::string& extra, const std::string& fallback);

}  // namespace ads
