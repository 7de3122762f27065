#pragma once
// The ad display component: one instance for the whole process owns the
// banner and the interstitial of the selected app. The first copy (carried by
// the home screen's layout) keeps itself across scene switches; every later
// copy removes itself.

#include <memory>
#include <string>

#include "ads/AdRequest.hpp"
#include "ads/BannerView.hpp"
#include "ads/InterstitialAd.hpp"
#include "engine/Behaviour.hpp"

class AdMobManager : public engine::Behaviour {
 public:
  ~AdMobManager() override;

  /// The live instance, or nullptr before the first screen (or after shutdown).
  static AdMobManager* instance() { return mInstance; }

  void Awake() override;
  void Start() override;

  /// Requests the banner when there is none yet, then shows it.
  void BannerShow();
  /// Hides the banner if there is one.
  void BannerHide();
  /// Requests an interstitial when there is none; shows it only if it has
  /// finished loading, else nothing is shown and nothing more is requested.
  void InterstitialShow();
  /// Destroys the interstitial if there is one.
  void InterstitialDestroy();

  void RequestBanner();
  void RequestInterstitial();
  /// A request with the extra "color_bg" = "9B30FF".
  ads::AdRequest createAdRequest() const;
  /// Runs after an interstitial closed: the next one is requested at once.
  void InterstitialDelegate();

  // Event handlers: one log line each.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  std::shared_ptr<ads::BannerView> bannerView;
  std::shared_ptr<ads::InterstitialAd> interstitial;

 private:
  static inline AdMobManager* mInstance = nullptr;
};
