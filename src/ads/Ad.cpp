#include "ads/Ad.hpp"

#include "engine/Platform.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace ads {

struct AdLoadCompletion {
  // The routine lives in the kept scene; the ad may be destroyed (and freed)
  // before it answers, so it holds the ad only weakly.
  static engine::Routine Run(std::weak_ptr<Ad> ad, long generation) {
    co_await engine::WaitSeconds(kLoadSeconds);
    if (auto live = ad.lock()) live->FinishLoad(generation);
  }
};

Ad::Ad(std::string unitId, int32_t appID, engine::Widget* host)
    : host_(host), unitId_(std::move(unitId)), appID_(appID) {}

Ad::~Ad() = default;

void Ad::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  request_ = request;
  loading_ = true;
  const long generation = ++generation_;
  engine::SceneManager::Kept().Routines().Start(AdLoadCompletion::Run(weak_from_this(), generation));
}

void Ad::FinishLoad(long generation) {
  if (destroyed_ || generation != generation_) return;
  loading_ = false;
  if (!IsNetworkUnitId(unitId_)) {
    OnAdFailedToLoad.Raise(InvalidUnitMessage(unitId_));
    return;
  }
  houseAd_ = NextHouseAd(appID_);
  loaded_ = true;
  OnFilled();
  OnAdLoaded.Raise();
}

void Ad::Tap() {
  if (destroyed_ || !loaded_) return;
  // Keep the ad alive through handlers that may replace it.
  auto self = shared_from_this();
  const std::string link = houseAd_.link;
  OnAdLeavingApplication.Raise();
  if (!link.empty()) engine::Platform::OpenLink(link);
}

void Ad::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loading_ = false;
  loaded_ = false;
  OnDestroy();
}

void Ad::RemoveWidget(engine::Widget*& widget) {
  if (!widget) return;
  // Marked only: a button of this ad may be running its listener right now.
  widget->Hide();
  engine::SceneManager::Destroy(*widget);
  widget = nullptr;
}

std::string Ad::BackgroundHex() const {
  return BackgroundColour(request_.Extra("color_bg").value_or(""), "#6a1b9a");
}

}  // namespace ads
