/*
 * Turns presses, moves and releases into button clicks, scroll offsets and scroll bar values by
 * searching the region list last given to SetRegions. Press decides which widgets the gesture may
 * act on, Move drives the bar or the drag, and Release queues a click that waits until TakeClicks
 * collects it. The list is held by pointer, so it must stay valid until SetRegions replaces it.
 */
#include "engine/sdl/PointerInput.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

bool HitRegion::Contains(Vec2 p) const {
  if (!clip.Contains(p.x, p.y)) return false;
  Vec2 q = toLocal.Apply(p);
  return rect.Contains(q.x, q.y);
}

namespace {
// A widget counts as its own descendant; a null `w` gives false.
bool IsDescendant(const Widget* w, const Widget* ancestor) {
  for (; w; w = w->Parent()) {
    if (w == ancestor) return true;
  }
  return false;
}
}  // namespace

void PointerInput::SetRegions(const std::vector<HitRegion>* regions) {
  regions_ = regions;
  // A widget held across frames may have been destroyed or hidden meanwhile.
  if (pressed_ && !Alive(pressed_, HitRegion::Kind::Button)) {
    pressed_ = nullptr;
    pointerOnPressed_ = false;
  }
  if (dragView_ && !Alive(dragView_, HitRegion::Kind::Scroll)) dragView_ = nullptr;
  if (scrollbar_ && !Alive(scrollbar_, HitRegion::Kind::Scrollbar)) scrollbar_ = nullptr;
  std::erase_if(clicks_, [this](Widget* w) { return !Alive(w, HitRegion::Kind::Button); });
}

// Compares addresses without dereferencing `w`, so it can be asked about a widget already
// destroyed.
bool PointerInput::Alive(const Widget* w, HitRegion::Kind kind) const {
  if (!regions_) return false;
  return std::any_of(regions_->begin(), regions_->end(),
                     [&](const HitRegion& r) { return r.widget == w && r.kind == kind; });
}

// Walks from the last drawn region back. Regions of other kinds are passed through, but a Blocker
// under the point ends the search.
const HitRegion* PointerInput::Top(Vec2 p, HitRegion::Kind kind) const {
  if (!regions_) return nullptr;
  for (auto it = regions_->rbegin(); it != regions_->rend(); ++it) {
    if (!it->Contains(p)) continue;
    if (it->kind == kind) return &*it;
    if (it->kind == HitRegion::Kind::Blocker) return nullptr;
  }
  return nullptr;
}

const HitRegion* PointerInput::TopButton(Vec2 p) const { return Top(p, HitRegion::Kind::Button); }

void PointerInput::Press(Vec2 p) {
  down_ = true;
  start_ = p;
  dragging_ = false;
  pressed_ = nullptr;
  dragView_ = nullptr;
  scrollbar_ = nullptr;
  const HitRegion* bar = Top(p, HitRegion::Kind::Scrollbar);
  const HitRegion* button = TopButton(p);
  // The bar takes the press even over a button, unless that button lies inside the bar's own
  // widget.
  if (bar && (!button || !IsDescendant(button->widget, bar->widget))) {
    scrollbar_ = bar->widget;
    FollowScrollbar(p);
    return;
  }
  if (button && button->widget->button && button->widget->button->interactable) {
    pressed_ = button->widget;
    pointerOnPressed_ = true;
  }
  if (const HitRegion* view = Top(p, HitRegion::Kind::Scroll)) {
    // A button of an overlay above the list takes the press for itself.
    if (!button || IsDescendant(button->widget, view->widget)) {
      dragView_ = view->widget;
      // Move measures from this offset and the press point, so repeated moves don't accumulate.
      dragStartOffset_ = view->widget->scroll->offset;
    }
  }
}

void PointerInput::Move(Vec2 p) {
  if (!down_) return;
  if (scrollbar_) {
    FollowScrollbar(p);
    return;
  }
  // Only vertical travel counts, and exactly 14 units is still a tap.
  if (dragView_ && !dragging_ && std::fabs(p.y - start_.y) > kDragThreshold) {
    dragging_ = true;
    pressed_ = nullptr;  // a drag is not a tap
    pointerOnPressed_ = false;
  }
  if (dragging_ && dragView_) {
    // The content follows the finger: moving up scrolls further down.
    ScrollTo(*dragView_, dragStartOffset_ + (start_.y - p.y));
    return;
  }
  if (pressed_) {
    const HitRegion* under = TopButton(p);
    pointerOnPressed_ = under && under->widget == pressed_;
  }
}

void PointerInput::Release(Vec2 p) {
  if (!down_) return;
  // A last jump past the threshold must become a drag first, which clears pressed_ and so prevents
  // a click.
  Move(p);
  if (pressed_) {
    const HitRegion* under = TopButton(p);
    if (under && under->widget == pressed_) clicks_.push_back(pressed_);
  }
  down_ = false;
  pressed_ = nullptr;
  pointerOnPressed_ = false;
  dragView_ = nullptr;
  scrollbar_ = nullptr;
  dragging_ = false;
}

void PointerInput::Wheel(Vec2 p, float notches) {
  if (const HitRegion* view = Top(p, HitRegion::Kind::Scroll)) {
    // One positive notch takes 90 off the offset; ScrollTo stops it at 0.
    ScrollTo(*view->widget, view->widget->scroll->offset - notches * kWheelStep);
  }
}

void PointerInput::Cancel() {
  down_ = false;
  pressed_ = nullptr;
  pointerOnPressed_ = false;
  dragView_ = nullptr;
  scrollbar_ = nullptr;
  dragging_ = false;
  clicks_.clear();
}

std::vector<Widget*> PointerInput::TakeClicks() {
  std::vector<Widget*> out;
  out.swap(clicks_);
  return out;
}

void PointerInput::ScrollTo(Widget& view, float offset) {
  if (!view.scroll) return;
  view.scroll->offset = std::clamp(offset, 0.0f, view.scroll->MaxOffset(view));
}

void PointerInput::FollowScrollbar(Vec2 p) {
  if (!regions_ || !scrollbar_ || !scrollbar_->scrollbar) return;
  for (const HitRegion& r : *regions_) {
    if (r.widget != scrollbar_ || r.kind != HitRegion::Kind::Scrollbar) continue;
    Vec2 q = r.toLocal.Apply(p);
    // The top of the bar is value 1: with y 100 and height 200, a local 150 gives t 0.25 and value
    // 0.75. Zero height gives 1.
    float t = r.rect.h > 0 ? (q.y - r.rect.y) / r.rect.h : 0;
    scrollbar_->scrollbar->SetValue(1 - std::clamp(t, 0.0f, 1.0f));
    return;
  }
}

}  // namespace engine::sdl
