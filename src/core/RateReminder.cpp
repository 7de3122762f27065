// The rate reminder and the two store links. The reminder counts creations
// of the home screen while it is active and asks for a rating on every
// rateReminderFreq-th one, until the learner answers yes or no.

#include <string>

#include "core/GlobalsManager.hpp"
#include "core/WrapAdd.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/SceneManager.hpp"

namespace {

constexpr const char* kStorePagePrefix = "market://details?id=";
// The store's page of every app of the publisher "KidWords Studio" (a space
// is written as "+" in the query).
constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=KidWords+Studio";


}  // namespace

void GlobalsManager::RateStatusCheck() {
  if (engine::Prefs::GetInt("rateRemind", 1) == 1) {
    engine::Prefs::SetInt("runCounter", core::WrapAdd(engine::Prefs::GetInt("runCounter", 0), 1));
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
