/*
 * Validates ad unit ids and background colours, formats store links and error messages, and picks
 * which family app to advertise next. The picker walks the app registry with a turn counter that
 * every caller in the process shares, so its answer depends on earlier calls; the other functions
 * depend only on their arguments.
 */
#include "ads/AdNetwork.hpp"

#include <algorithm>
#include <cctype>

#include "core/AppRegistry.hpp"

namespace ads {

namespace {

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::size_t kPublisherDigits = 16;

}  // namespace

std::string StoreLink(std::string_view packageId) { return "market://details?id=" + std::string(packageId); }

bool IsNetworkUnitId(std::string_view text) {
  const std::string_view prefix = core::kAdUnitPrefix;
  const std::size_t slash = prefix.size() + kPublisherDigits;
  // The exact length is checked first, so the slash index and both digit runs below stay in
  // bounds. A 14-character prefix puts the slash at index 30 and the full length at 41.
  if (text.size() != slash + 1 + core::kAdUnitNumberDigits) return false;
  if (text.substr(0, prefix.size()) != prefix) return false;
  if (text[slash] != '/') return false;
  return AllDigits(text.substr(prefix.size(), kPublisherDigits)) && AllDigits(text.substr(slash + 1));
}

std::string InvalidUnitMessage(std::string_view unitId) {
  return "Invalid ad unit id \"" + std::string(unitId) + "\"";
}

HouseAd NextHouseAd(int32_t forAppID) {
  // Each call moves one app further round the family, skipping the app itself
  // and any row without a package id.
  static int32_t turn = 0;
  const auto& rows = core::AppRegistryRows();
  for (int32_t tries = 0; tries < core::kAppCount; ++tries) {
    turn = (turn + 1) % core::kAppCount;
    // For app 2 with turn at 1 this tries app 3. A negative id counts from row 0 and equals no
    // row, so no app is skipped as its own.
    const int32_t id = ((forAppID < 0 ? 0 : forAppID) + turn) % core::kAppCount;
    const auto& row = rows[static_cast<std::size_t>(id)];
    if (id == forAppID || row.androidId.empty()) continue;
    return {row.appID, std::string(row.title), std::string(row.androidId), StoreLink(row.androidId)};
  }
  // Reached when no other row has a package id: the result keeps appID -1 and empty strings.
  return {};
}

std::string BackgroundColour(const std::string& extra, const std::string& fallback) {
  if (extra.size() != 6) return fallback;
  for (char c : extra) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return fallback;
  }
  return "#" + extra;
}

}  // namespace ads
