// The three ad operations the screens call. Before the ad object exists (a
// screen opened on its own, as in some tests) they do nothing.

#include "ads/AdMobManager.hpp"
#include "core/GlobalsManager.hpp"

void GlobalsManager::ShowBannerAds() {
  if (auto* ads = AdMobManager::instance()) ads->BannerShow();
}

void GlobalsManager::HideBannerAds() {
  if (auto* ads = AdMobManager::instance()) ads->BannerHide();
}

void GlobalsManager::ShowInterAds() {
  if (auto* ads = AdMobManager::instance()) ads->InterstitialShow();
}
