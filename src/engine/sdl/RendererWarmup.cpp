#include "engine/sdl/RendererWarmup.hpp"

#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <GLES2/gl2.h>
#endif

namespace engine::sdl {

// Solid fills (the screen's background with no blending, panels blended),
// the background photo (RGB888), labels (SDL_ttf's ARGB) and pictures
// (RGBA), all blended as TreeRenderer draws them.
const RendererWarmup::Kind RendererWarmup::kKinds[] = {
    {SDL_PIXELFORMAT_UNKNOWN, SDL_BLENDMODE_NONE},  {SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND},
    {SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND}, {SDL_PIXELFORMAT_ABGR8888, SDL_BLENDMODE_BLEND},
    {SDL_PIXELFORMAT_UNKNOWN, SDL_BLENDMODE_BLEND},
};
const int RendererWarmup::kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

RendererWarmup::~RendererWarmup() { CloseFramebuffer(); }

bool RendererWarmup::Next() {
  if (!checked_) {
    checked_ = true;
    SDL_RendererInfo info{};
    usable_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
              std::strcmp(info.name, "opengles2") == 0 && OpenFramebuffer();
  }
  if (!usable_ || step_ >= kKindCount) {
    CloseFramebuffer();
    return false;
  }
  Draw(kKinds[step_++]);
  return true;
}

#if defined(__EMSCRIPTEN__)

namespace {

// WebGL's packed depth and stencil, which a context asked for with depth
// gets (WebGL 1 names it apart from GLES 2).
constexpr GLenum kDepthStencil = 0x84F9;
constexpr GLenum kDepthStencilAttachment = 0x821A;
// Big enough for SwiftShader to rasterise a few pixels of each draw.
constexpr GLsizei kSide = 4;

// The bindings SDL believes are current: put back after every use.
struct Bindings {
  GLint framebuffer = 0, texture = 0, renderbuffer = 0;
  Bindings() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
  }
  void Restore() const {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
  }
};

}  // namespace

bool RendererWarmup::OpenFramebuffer() {
  // Whatever SDL has queued goes to its own target first.
  SDL_RenderFlush(renderer_);
  const Bindings sdl;
  if (sdl.framebuffer != 0) return false;  // SDL draws the window into a framebuffer of its own: unknown shape
  // The window's framebuffer, read while it is bound.
  GLint alpha = 0, depth = 0, stencil = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  const GLenum format = alpha > 0 ? GL_RGBA : GL_RGB;
  colourFormat_ = format;

  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), kSide, kSide, 0, format, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (depth > 0 || stencil > 0) {
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, kDepthStencil, kSide, kSide);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, kDepthStencilAttachment, GL_RENDERBUFFER, depthStencil_);
  }
  // Not asked whether it is complete: that question would wait for the GPU.
  sdl.Restore();
  return true;
}

void RendererWarmup::CloseFramebuffer() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (colour_) glDeleteTextures(1, &colour_);
  framebuffer_ = depthStencil_ = colour_ = 0;
}

void RendererWarmup::Draw(const Kind& kind) {
  SDL_Texture* source = nullptr;
  if (kind.format != SDL_PIXELFORMAT_UNKNOWN) {
    source = SDL_CreateTexture(renderer_, kind.format, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!source) return;
    const Uint32 pixel = 0xffffffff;
    SDL_UpdateTexture(source, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(source, kind.blend);
  }
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  // Whatever SDL has queued is drawn where SDL meant it.
  SDL_RenderFlush(renderer_);
  // Drawn to the window as far as SDL knows (its program choice depends on
  // the target), into the warm-up's framebuffer in fact. SDL binds its own
  // texture and buffers for the draw and keeps track of them itself; what
  // the warm-up binds, it puts back.
  GLint window = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (source) {
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, kind.blend);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  SDL_RenderFlush(renderer_);
  // Handed to the GPU now, not with the first frame. A flush alone is kept
  // back while the draws' render pass is open (ANGLE defers it until the
  // pass ends, here at the first frame's commit): writing a pixel of the
  // pass's own colour closes it, and needs no kind of draw of its own.
  const Bindings sdl;
  glBindTexture(GL_TEXTURE_2D, colour_);
  const Uint32 clear = 0;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, colourFormat_, GL_UNSIGNED_BYTE, &clear);
  sdl.Restore();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
  glFlush();
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (source) SDL_DestroyTexture(source);
}

#else

// Only a browser's software WebGL pays for a first kind of draw: elsewhere
// there is nothing to warm.
bool RendererWarmup::OpenFramebuffer() { return false; }
void RendererWarmup::CloseFramebuffer() {}
void RendererWarmup::Draw(const Kind&) {}

#endif

}  // namespace engine::sdl
