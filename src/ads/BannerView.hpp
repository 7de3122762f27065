#pragma once
// A banner: a full-width strip along the bottom edge of the screen, hidden or
// shown on demand. It is drawn only once loaded and while shown.

#include "ads/Ad.hpp"

namespace ads {

/// The network's only banner size: full width, the height the network picks
/// for a phone screen.
enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

class BannerView final : public Ad {
 public:
  /// Layout units of the strip's height; screens that show the banner leave
  /// at least this much free at the bottom.
  static constexpr float kHeight = 150;

  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position, int32_t appID,
                                            engine::Widget* host);
  void Show();
  void Hide();
  /// Shown by the app (drawn only once loaded).
  bool IsShown() const { return shown_; }
  /// A tap opens the ad (OnAdOpening), leaves for the store page and, as the
  /// learner comes back, closes it again (OnAdClosed). The banner stays.
  void Tap() override;
  /// The strip, once loaded; nullptr before.
  engine::Widget* Strip() const { return strip_; }

 private:
  BannerView(std::string unitId, int32_t appID, engine::Widget* host) : Ad(std::move(unitId), appID, host) {}
  void OnFilled() override;
  void OnDestroy() override;
  void Apply();

  bool shown_ = true;  // a fresh banner view shows as soon as it loads
  engine::Widget* strip_ = nullptr;
};

}  // namespace ads
