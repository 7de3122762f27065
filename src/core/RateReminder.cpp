// The rate reminder and the two store links. The reminder counts creations
// of the home screen while it is active and asks for a rating on every
// rateReminderFreq-th one, until the learner answers yes or no.

#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"

namespace {

constexpr const char* kStorePagePrefix = "market://details?id=";
// The store's page of every app of the publisher "KidWords Studio" (a space
// is written as "+" in the query).
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=KidWords+Studio";

// The counter is a plain 32-bit value read back from the store; past the top it
// wraps as two's complement instead of overflowing a signed int.
int NextCount(int count) { return static_cast<int>(static_cast<unsigned>(count) + 1u); }

}  // namespace

void GlobalsManager::RateStatusCheck() {
  if (engine::Prefs::GetInt("rateRemind", 1) == 1) {
    engine::Prefs::SetInt("runCounter", NextCount(engine::Prefs::GetInt("runCounter", 0)));
  }
  if (engine::Prefs::GetInt("rateRemind", 1) == 1) {
    // The switch happens after the home screen's start step, which still
    // fills its labels on this visit.
    if (rateReminderFreq != 0 && engine::Prefs::GetInt("runCounter", 1) % rateReminderFreq == 0) {
      engine::SceneManager::LoadScene("rate");
    }
  }
}

void GlobalsManager::OpenRateUrl() {
  engine::Platform::OpenLink(kStorePagePrefix + appAndroidIds[static_cast<std::size_t>(selectedAppID)]);
}

void GlobalsManager::OpenDeveloperUrl() { engine::Platform::OpenLink(kDeveloperPage); }
