#pragma once
// An interstitial: a full-screen ad shown once when the app asks, closed by
// the learner with its close button ("btnCloseAd").

#include "ads/Ad.hpp"

namespace ads {

class InterstitialAd final : public Ad {
 public:
  /// Side of the close control, in layout units: bigger than a fingertip
  /// aimed by a child, and than the corner of a picture card.
  static constexpr float kCloseSize = 210;

  static std::shared_ptr<InterstitialAd> Create(std::string unitId, int32_t appID, engine::Widget* host);

  /// Shows the loaded ad: OnAdOpening. Nothing when it has not loaded or was
  /// already shown (an interstitial shows once).
  void Show();
  /// The close button: hides the ad, then OnAdClosed.
  void Close();
  bool IsShowing() const { return panel_ != nullptr; }
  /// Loaded and not yet shown.
  bool IsReady() const { return IsLoaded() && !used_; }

 private:
  InterstitialAd(std::string unitId, int32_t appID, engine::Widget* host) : Ad(std::move(unitId), appID, host) {}
  void OnFilled() override {}
  void OnDestroy() override;

  bool used_ = false;
  engine::Widget* panel_ = nullptr;
};

}  // namespace ads
