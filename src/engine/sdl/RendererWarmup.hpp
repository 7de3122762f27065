#pragma once
// The first frame's kinds of draw, drawn once ahead so that the first frame
// finds them ready. SDL's GLES2 renderer links a shader program the first
// time a draw needs it, inside the frame's Present; and a browser drawing
// WebGL in software (a phone's page tested headless, with SwiftShader)
// compiles a pipeline for every kind of draw (program, blending, vertex
// layout) the first time it meets it on a framebuffer of a given shape,
// which the first frame's commit then waits for: a hundred ms and more.
//
// Each step draws one kind, the way the first frame draws it (to the
// window, so that SDL picks the same program), into a small framebuffer of
// the window's own shape (colour with or without alpha, depth and stencil as
// the window has them) that is bound under SDL's feet for that draw. Nothing
// reaches the screen, no frame is composited for it, and the main thread
// never waits for the compile: it runs in the GPU process while the start's
// other steps decode pictures and render labels.

#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

class RendererWarmup {
 public:
  explicit RendererWarmup(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RendererWarmup();
  RendererWarmup(const RendererWarmup&) = delete;
  RendererWarmup& operator=(const RendererWarmup&) = delete;

  /// Draws the next kind; false when every one has been drawn (or the
  /// renderer is not one that gains from it: only SDL's GLES2 renderer in a
  /// browser does).
  bool Next();

  /// The kinds of draw, in the order the first frame meets them.
  struct Kind {
    Uint32 format;  // a texture's pixel format; SDL_PIXELFORMAT_UNKNOWN for a solid fill
    SDL_BlendMode blend;
  };
  static const Kind kKinds[];
  static const int kKindCount;

 private:
  bool OpenFramebuffer();
  void CloseFramebuffer();
  void Draw(const Kind& kind);

  SDL_Renderer* renderer_;
  int step_ = 0;
  bool checked_ = false;  // whether the renderer is one to warm up
  bool usable_ = false;
  std::uint32_t framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
  std::uint32_t colourFormat_ = 0;  // GL_RGB or GL_RGBA, as the window's
};

}  // namespace engine::sdl
