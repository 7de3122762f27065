#pragma once
// The canvas a screen of a given size gets. Layouts are written for a 1080 x
// 1920 portrait canvas; a scene that also has a landscape layout is laid out
// on a 1080-high landscape canvas when the screen is wider than tall. The
// shorter side of the canvas is always 1080 units, so a button keeps its
// physical size when the screen turns. No SDL here: the headless backend and
// the window use the same rule.

#include "engine/Math.hpp"

namespace engine {

enum class Orientation { Portrait, Landscape };

struct CanvasShape {
  float width = kReferenceWidth;
  float height = kReferenceHeight;
  Orientation orientation = Orientation::Portrait;
  bool operator==(const CanvasShape&) const = default;
};

/// Landscape canvases are at least this wide; a screen closer to square is
/// letterboxed above and below rather than squeezing the layout.
constexpr float kNarrowestLandscapeWidth = 1440.0f;

/// The canvas for a screen of `pixelsW` x `pixelsH`. Portrait: 1080 wide and
/// at least 1920 high (taller on phones taller than 9:16, bars at the sides on
/// wider ones). Landscape, only when the scene has a landscape layout and the
/// screen is wider than tall: 1080 high and at least 1440 wide.
CanvasShape CanvasForScreen(float pixelsW, float pixelsH, bool sceneHasLandscape);

}  // namespace engine
