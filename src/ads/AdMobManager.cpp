/*
 * Owns one banner and one interstitial for the selected app and forwards show and hide calls to
 * them. Start requests both ads; each request destroys the ad it replaces, attaches the log
 * handlers and starts a load that answers on a later frame. Closing an interstitial requests the
 * next, so the cycle sustains itself.
 */
#include "ads/AdMobManager.hpp"

#include "ads/AdNetwork.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

KIDWORDS_REGISTER_BEHAVIOUR(AdMobManager)

AdMobManager::~AdMobManager() {
  // The handlers hold a bare this, and an ad can outlive this object through another shared_ptr,
  // so Destroy must silence it first.
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
  // A new boot (tests, a restarted engine) must find no stale instance.
  if (mInstance == this) mInstance = nullptr;
}

void AdMobManager::Awake() {
  if (mInstance == nullptr) {
    mInstance = this;
    engine::SceneManager::DontDestroyOnLoad(GetWidget());
  } else if (mInstance != this) {
    // The home screen opened again: its copy goes, the first one stays.
    engine::SceneManager::Destroy(GetWidget());
  }
}

void AdMobManager::Start() {
  // A duplicate copy must not request ads: Awake's Destroy only marks its widget for removal.
  if (mInstance != this) return;
  RequestBanner();
  RequestInterstitial();
}

void AdMobManager::BannerShow() {
  // Tests the pointer, not the load state: a banner still loading, or whose load failed, is not
  // requested again.
  if (!bannerView) RequestBanner();
  bannerView->Show();
}

void AdMobManager::BannerHide() {
  if (bannerView) bannerView->Hide();
}

void AdMobManager::InterstitialShow() {
  if (!interstitial) RequestInterstitial();
  // An interstitial requested just above cannot be loaded yet, so that first call shows nothing.
  if (interstitial->IsLoaded()) interstitial->Show();
}

void AdMobManager::InterstitialDestroy() {
  // The pointer stays set; only RequestInterstitial puts a new ad in its place.
  if (interstitial) interstitial->Destroy();
}

ads::AdRequest AdMobManager::createAdRequest() const {
  return ads::AdRequest::Builder().AddExtra("color_bg", "9B30FF").Build();
}

void AdMobManager::RequestBanner() {
  const int32_t app = GlobalsManager::selectedAppID;
  // Outside test mode the app ID is itself the index, so app 55 reads bannerIds[55]; the ID must
  // have an entry there.
  const std::string unitId = GlobalsManager::showTestAdmob ? std::string(ads::kTestBannerUnitId)
                                                           : GlobalsManager::bannerIds[static_cast<std::size_t>(app)];
  if (bannerView) bannerView->Destroy();
  // The host is this component's own widget, which Awake kept across scene switches, so the banner
  // outlasts the scene that asked for it.
  bannerView = ads::BannerView::Create(unitId, ads::AdSize::SmartBanner, ads::AdPosition::Bottom, app, &GetWidget());
  bannerView->OnAdLoaded.Attach("HandleAdLoaded", [this] { HandleAdLoaded(); });
  bannerView->OnAdFailedToLoad.Attach("HandleAdFailedToLoad",
                                      [this](const std::string& m) { HandleAdFailedToLoad(m); });
  bannerView->OnAdOpening.Attach("HandleAdOpened", [this] { HandleAdOpened(); });
  bannerView->OnAdClosed.Attach("HandleAdClosed", [this] { HandleAdClosed(); });
  bannerView->OnAdLeavingApplication.Attach("HandleAdLeftApplication", [this] { HandleAdLeftApplication(); });
  bannerView->LoadAd(createAdRequest());
  // Visible only when a screen asks for it.
  bannerView->Hide();
}

void AdMobManager::RequestInterstitial() {
  // When called from InterstitialDelegate, the old ad is still raising OnAdClosed and may be freed
  // below; Raise runs over a copy of the handlers, so the running one survives.
  if (interstitial) interstitial->Destroy();
  const int32_t app = GlobalsManager::selectedAppID;
  const std::string unitId = GlobalsManager::showTestAdmob ? std::string(ads::kTestInterstitialUnitId)
                                                           : GlobalsManager::intersIds[static_cast<std::size_t>(app)];
  interstitial = ads::InterstitialAd::Create(unitId, app, &GetWidget());
  interstitial->OnAdLoaded.Attach("HandleInterstitialLoaded", [this] { HandleInterstitialLoaded(); });
  interstitial->OnAdFailedToLoad.Attach("HandleInterstitialFailedToLoad",
                                        [this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
  interstitial->OnAdOpening.Attach("HandleInterstitialOpened", [this] { HandleInterstitialOpened(); });
  interstitial->OnAdClosed.Attach("HandleInterstitialClosed", [this] { HandleInterstitialClosed(); });
  interstitial->OnAdLeavingApplication.Attach("HandleInterstitialLeftApplication",
                                              [this] { HandleInterstitialLeftApplication(); });
  // Detach before attaching, so the delegate is attached exactly once and
  // runs after the closed line is logged.
  interstitial->OnAdClosed.Detach("InterstitialDelegate");
  interstitial->OnAdClosed.Attach("InterstitialDelegate", [this] { InterstitialDelegate(); });
  interstitial->LoadAd(createAdRequest());
}

void AdMobManager::InterstitialDelegate() { RequestInterstitial(); }

void AdMobManager::HandleAdLoaded() { engine::Log::Write("HandleAdLoaded event received."); }
void AdMobManager::HandleAdFailedToLoad(const std::string& message) {
  engine::Log::Write("HandleFailedToReceiveAd event received with message: " + message);
}
void AdMobManager::HandleAdOpened() { engine::Log::Write("HandleAdOpened event received"); }
void AdMobManager::HandleAdClosed() { engine::Log::Write("HandleAdClosed event received"); }
void AdMobManager::HandleAdLeftApplication() { engine::Log::Write("HandleAdLeftApplication event received"); }
void AdMobManager::HandleInterstitialLoaded() { engine::Log::Write("HandleInterstitialLoaded event received."); }
// Logs without retrying: after a failed load InterstitialShow has nothing to show until another
// request.
void AdMobManager::HandleInterstitialFailedToLoad(const std::string& message) {
  engine::Log::Write("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdMobManager::HandleInterstitialOpened() { engine::Log::Write("HandleInterstitialOpened event received"); }
void AdMobManager::HandleInterstitialClosed() { engine::Log::Write("HandleInterstitialClosed event received"); }
// Ad::Tap raises this before it opens the store link, so the line is logged first.
void AdMobManager::HandleInterstitialLeftApplication() {
  engine::Log::Write("HandleInterstitialLeftApplication event received");
}
