#include "engine/ScreenShape.hpp"

#include <algorithm>

namespace engine {

CanvasShape CanvasForScreen(float pixelsW, float pixelsH, bool sceneHasLandscape) {
  CanvasShape shape;
  if (pixelsW <= 0 || pixelsH <= 0) return shape;
  if (sceneHasLandscape && pixelsW > pixelsH) {
    shape.orientation = Orientation::Landscape;
    shape.height = kReferenceWidth;
    shape.width = std::max(kNarrowestLandscapeWidth, kReferenceWidth * pixelsW / pixelsH);
    return shape;
  }
  // A phone taller than 9:16 gets a taller canvas of the same width, as a
  // layout engine matching the width does: what is anchored to the top or
  // bottom edge stays there and backgrounds fill the screen.
  shape.height = std::max(kReferenceHeight, kReferenceWidth * pixelsH / pixelsW);
  return shape;
}

}  // namespace engine
