#include "engine/sdl/CanvasTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Widget.hpp"

namespace engine::sdl {

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
          b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
}

std::optional<Affine> Affine::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-8f) return std::nullopt;
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Letterbox Letterbox::Fit(float canvasW, float canvasH, float pixelsW, float pixelsH) {
  Letterbox l;
  if (canvasW <= 0 || canvasH <= 0 || pixelsW <= 0 || pixelsH <= 0) return l;
  l.scale = std::min(pixelsW / canvasW, pixelsH / canvasH);
  l.offsetX = (pixelsW - canvasW * l.scale) / 2;
  l.offsetY = (pixelsH - canvasH * l.scale) / 2;
  return l;
}

Affine LocalTransform(const Widget& w) {
  const Vec3 s = w.localScale;
  const Quat q = w.Rotation();
  bool rotated = !(q == Quat{});
  if (s.x == 1 && s.y == 1 && !rotated) return {};
  Rect r = w.CanvasRect();
  // The pivot in canvas space (the rect's pivot is given y up).
  float px = r.x + r.w * w.rect.pivot.x;
  float py = r.y + r.h * (1 - w.rect.pivot.y);
  // Rotation is about the world axes (y up); seen in canvas space (y down) its
  // y row and column change sign. A turn about x or y is projected straight
  // onto the screen, which foreshortens the widget as a flip would.
  float ra = 1, rb = 0, rc = 0, rd = 1;
  if (rotated) {
    Vec3 ex = q.Rotate({1, 0, 0});
    Vec3 ey = q.Rotate({0, 1, 0});
    ra = ex.x;
    rb = -ex.y;
    rc = -ey.x;
    rd = ey.y;
  }
  Affine linear{ra * s.x, rb * s.x, rc * s.y, rd * s.y, 0, 0};
  return Affine::Translate(px, py) * linear * Affine::Translate(-px, -py);
}

Quad MapRect(const Affine& m, const Rect& r) {
  return {{m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})}};
}

Rect Bounds(const Quad& q) {
  float x0 = q.p[0].x, x1 = q.p[0].x, y0 = q.p[0].y, y1 = q.p[0].y;
  for (const Vec2& p : q.p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine::sdl
