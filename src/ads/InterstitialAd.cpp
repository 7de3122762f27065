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
  // The call to action is a plain outlined pill, nothing like the app's own
  // big green Play button, and it leaves the app only past the grown-up gate.
  engine::Widget& install =
      AddButton(panel, "btnAdInstall", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {520, 130}}, "Get it",
                56, "#ffffff", [self] {
                  engine::GrownUpGate::Ask([self] {
                    if (auto ad = self.lock()) ad->Tap();
                  });
                });
  install.image->tint.a = 0.22f;
  // Closing is what a child does most: a big white disc with a dark cross in
  // the top right corner, larger than a word card's corner, easy to find.
  engine::Widget& close = AddButton(panel, "btnCloseAd", {{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {kCloseSize, kCloseSize}},
                                    "X", 120, "#ffffff", [self] {
                                      if (auto ad = std::static_pointer_cast<InterstitialAd>(self.lock())) ad->Close();
                                    });
  close.image->SetPicture("ui/circle");
  close.image->slice = 0;
  close.text->color = engine::Color::FromHex("#212121").value_or(engine::Color{});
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
