#pragma once
// Where a widget lands on the screen: the 2D affine map from the canvas (layout
// units, top-left origin, y down) to window pixels. A widget's own map scales
// and rotates it about its pivot and is composed with its parents', so a punch
// tween on a card scales the card's picture and label with it. No SDL here, so
// the maths is tested without a display.

#include <optional>

#include "engine/Math.hpp"

namespace engine {
class Widget;
}

namespace engine::sdl {

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// this after o: (this * o)(p) = this(o(p)).
  Affine operator*(const Affine& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// None when the map squashes everything onto a line or a point (scale 0).
  std::optional<Affine> Inverse() const;
};

/// The canvas placed in the window's pixels: scaled to fit, aspect kept,
/// centred (bars on the long side).
struct Letterbox {
  float scale = 1, offsetX = 0, offsetY = 0;
  static Letterbox Fit(float canvasW, float canvasH, float pixelsW, float pixelsH);
  Affine ToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Vec2 ToCanvas(Vec2 pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }
};

/// The widget's scale and rotation about its pivot, in canvas space. Its rect
/// (CanvasRect) already holds its position and translation.
Affine LocalTransform(const Widget& widget);

/// The four corners of a canvas rect under a map: top-left, top-right,
/// bottom-right, bottom-left.
struct Quad {
  Vec2 p[4];
};
Quad MapRect(const Affine& m, const Rect& r);
/// The axis-aligned bounds of a quad.
Rect Bounds(const Quad& q);
/// Intersection of two rects (w or h 0 when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::sdl
