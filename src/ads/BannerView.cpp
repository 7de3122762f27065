/*
 * Draws the banner strip once a load has filled and keeps its visibility in step with shown_. Show
 * and Hide may come before the strip exists: the flag is kept and OnFilled applies it to the new
 * strip. A click passes the gate before it reaches Tap.
 */
#include "ads/BannerView.hpp"

#include "ads/AdWidgets.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Widget.hpp"

namespace ads {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize, AdPosition, int32_t appID,
                                               engine::Widget* host) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), appID, host));
}

void BannerView::Show() {
  shown_ = true;
  Apply();
}

void BannerView::Hide() {
  shown_ = false;
  Apply();
}

void BannerView::Tap() {
  if (IsDestroyed() || !IsLoaded()) return;
  // An event handler may drop the last outside reference, so this one keeps the object alive until
  // Tap returns. A handler that destroys the banner also suppresses the closed event.
  auto keep = shared_from_this();
  OnAdOpening.Raise();
  Ad::Tap();
  if (!IsDestroyed()) OnAdClosed.Raise();
}

void BannerView::Apply() {
  if (strip_) strip_->SetActive(shown_);
}

void BannerView::OnFilled() {
  if (!host_) return;
  // A repeated fill replaces the old strip instead of stacking a second one.
  RemoveWidget(strip_);
  const AdRect strip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kHeight}};
  engine::Widget& w = AddPanel(*host_, "adBanner", strip, BackgroundHex());
  const AdRect badge{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 70}};
  AddPanel(w, "imgAdBadge", badge, "#b45309");
  AddText(w, "txtAdBadge", badge, "Ad", 40, true);
  std::weak_ptr<Ad> self = weak_from_this();
  // On a strip 1080 wide the button spans 130 to 1070, clear of the badge at 24 to 114.
  const AdRect body{{0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-140, 0}};
  // A tap leaves the app for a store page: only past the grown-up gate, and
  // only if the banner is still there by then.
  AddButton(w, "btnAdBanner", body, Advertised().title + " - get it free!", 48, "", [self] {
    engine::GrownUpGate::Ask([self] {
      if (auto ad = self.lock()) ad->Tap();
    });
  });
  strip_ = &w;
  Apply();
}

void BannerView::OnDestroy() { RemoveWidget(strip_); }

}  // namespace ads
