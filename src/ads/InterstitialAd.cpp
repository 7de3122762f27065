#include "ads/InterstitialAd.hpp"

#include "ads/AdWidgets.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Widget.hpp"

namespace ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId, int32_t appID, engine::Widget* host) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId), appID, host));
}

void InterstitialAd::Show() {
  if (!IsReady() || !host_) return;
  used_ = true;
  std::weak_ptr<Ad> self = weak_from_this();
  const AdRect full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  engine::Widget& panel = AddPanel(*host_, "panelInterstitial", full, BackgroundHex());
  AddText(panel, "txtAdLabel", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {600, 80}}, "Advertisement", 44, false);
  AddText(panel, "txtAdTitle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {960, 300}},
          Advertised().title, 96, true);
  AddText(panel, "txtAdPitch", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 140}},
          "Another picture word game to learn with!", 52, false);
  AddButton(panel, "btnAdInstall", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {640, 180}}, "Get it", 72,
            "#4caf50", [self] {
              engine::GrownUpGate::Ask([self] {
                if (auto ad = self.lock()) ad->Tap();
              });
            });
  AddButton(panel, "btnCloseAd", {{1, 1}, {1, 1}, {1, 1}, {-30, -30}, {150, 150}}, "X", 72, "#333333", [self] {
    if (auto ad = std::static_pointer_cast<InterstitialAd>(self.lock())) ad->Close();
  });
  panel_ = &panel;
  OnAdOpening.Raise();
}

void InterstitialAd::Close() {
  if (!panel_ || IsDestroyed()) return;
  auto keep = shared_from_this();  // a closed handler may replace this ad
  RemoveWidget(panel_);
  OnAdClosed.Raise();
}

void InterstitialAd::OnDestroy() { RemoveWidget(panel_); }

}  // namespace ads
