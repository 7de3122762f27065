#pragma once
// Where an input target was drawn, recorded by the renderer and read by the
// pointer input. No SDL here.

#include "engine/Widget.hpp"
#include "engine/sdl/CanvasTransform.hpp"

namespace engine::sdl {

/// One button, scroll view, scroll bar or modal layer as drawn, in canvas units.
struct HitRegion {
  enum class Kind { Button, Scroll, Scrollbar, Blocker };
  Kind kind = Kind::Button;
  Widget* widget = nullptr;
  Affine toLocal;  // canvas point -> the widget's unscaled canvas rect
  Rect rect;       // the widget's CanvasRect
  Rect clip;       // visible part of the canvas (scroll views clip their content)
  bool Contains(Vec2 canvasPoint) const;
};

}  // namespace engine::sdl
