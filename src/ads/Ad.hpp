#pragma once
// What banners and interstitials of our ad network share: a unit id, the five
// events, a load that answers on a later frame, the house ad it was filled
// with, and the tap that leaves the application for the advertised app's
// store page. An ad draws itself as widgets under a host widget (the kept ad
// object), so it is drawn above every scene.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdEvent.hpp"
#include "ads/AdNetwork.hpp"
#include "ads/AdRequest.hpp"

namespace engine {
class Widget;
}

namespace ads {

class Ad : public AdEvents, public std::enable_shared_from_this<Ad> {
 public:
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  const std::string& UnitId() const { return unitId_; }
  /// Starts a load; it answers with OnAdLoaded or OnAdFailedToLoad on a later
  /// frame. A new load while one is running replaces it.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  bool IsLoading() const { return loading_; }
  bool IsDestroyed() const { return destroyed_; }
  /// The app this ad advertises (valid once loaded).
  const HouseAd& Advertised() const { return houseAd_; }
  /// The extras of the last request.
  const AdRequest& Request() const { return request_; }
  /// Removes the ad's widgets; no event is raised after this.
  void Destroy();

  /// The learner tapped the ad: OnAdLeavingApplication, then the store page of
  /// the advertised app opens.
  virtual void Tap();

 protected:
  Ad(std::string unitId, int32_t appID, engine::Widget* host);
  /// Builds the ad's widgets for the filled house ad.
  virtual void OnFilled() = 0;
  /// Hides one of the ad's widgets and has it removed after this frame step
  /// (a button of it may be running its listener right now); nulls the pointer.
  void RemoveWidget(engine::Widget*& widget);
  /// Removes whatever OnFilled or Show built.
  virtual void OnDestroy() = 0;

  engine::Widget* host_ = nullptr;
  /// The background of the ad, from the request's "color_bg".
  std::string BackgroundHex() const;

 private:
  friend struct AdLoadCompletion;
  void FinishLoad(long generation);

  std::string unitId_;
  int32_t appID_ = 0;
  AdRequest request_;
  HouseAd houseAd_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
  long generation_ = 0;
};

}  // namespace ads
