#pragma once
// SDL's GLES2 renderer links a shader program the first time a draw needs
// it, inside the frame's Present: on a slow phone's browser the first frame
// then links four of them at once. Drawing once with each (a solid fill and
// textures of the formats pictures and labels come in) into a small texture
// of its own links them ahead, one per call, between frames; nothing reaches
// the screen.

#include <SDL.h>

namespace engine::sdl {

class RendererWarmup {
 public:
  explicit RendererWarmup(SDL_Renderer* renderer) : renderer_(renderer) {}
  /// Draws with the next program; false when every one has been used (or
  /// the renderer has no render targets: nothing to gain then).
  bool Next();

 private:
  SDL_Renderer* renderer_;
  int step_ = 0;
};

}  // namespace engine::sdl
