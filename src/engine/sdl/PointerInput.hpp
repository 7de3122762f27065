#pragma once
// Mouse and touch on what was drawn: a tap is a press and a release on the
// same button; a press that moves on a scroll view drags it instead; a press
// on a scroll bar moves the bar. Positions are canvas units. Hit tests use the
// regions of the last drawn frame, topmost first, so the ad overlays (drawn
// last) take taps before the scene under them. No SDL here.

#include <vector>

#include "engine/sdl/HitRegion.hpp"

namespace engine::sdl {

class PointerInput {
 public:
  /// The regions of the frame on screen; forgets a held widget that is gone.
  void SetRegions(const std::vector<HitRegion>* regions);
  void Press(Vec2 canvasPoint);
  void Move(Vec2 canvasPoint);
  void Release(Vec2 canvasPoint);
  /// Mouse wheel over a scroll view; positive `notches` scroll up.
  void Wheel(Vec2 canvasPoint, float notches);
  /// Forgets the held press (the scene is switching).
  void Cancel();

  /// Buttons tapped since the last call, to be clicked within a frame.
  std::vector<Widget*> TakeClicks();
  /// The button held down under the pointer (drawn darker), or nullptr.
  const Widget* Pressed() const { return pointerOnPressed_ ? pressed_ : nullptr; }
  bool Held() const { return down_; }

  /// Movement past this (canvas units) turns a press into a drag.
  static constexpr float kDragThreshold = 14;
  /// Canvas units scrolled per wheel notch.
  static constexpr float kWheelStep = 90;

 private:
  const HitRegion* TopButton(Vec2 p) const;
  const HitRegion* Top(Vec2 p, HitRegion::Kind kind) const;
  bool Alive(const Widget* w, HitRegion::Kind kind) const;
  void ScrollTo(Widget& view, float offset);
  void FollowScrollbar(Vec2 p);

  const std::vector<HitRegion>* regions_ = nullptr;
  bool down_ = false;
  Vec2 start_;
  Widget* pressed_ = nullptr;
  bool pointerOnPressed_ = false;
  Widget* dragView_ = nullptr;  // the scroll view under the press
  float dragStartOffset_ = 0;
  bool dragging_ = false;
  Widget* scrollbar_ = nullptr;  // the scroll bar being moved
  std::vector<Widget*> clicks_;
};

}  // namespace engine::sdl
