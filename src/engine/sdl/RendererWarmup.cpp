#include "engine/sdl/RendererWarmup.hpp"

namespace engine::sdl {
namespace {

// What the first frame draws with: solid rects, then pictures (RGBA with
// alpha, RGB888 backgrounds) and labels (SDL_ttf's ARGB).
constexpr Uint32 kFormats[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
constexpr int kSteps = 1 + static_cast<int>(sizeof kFormats / sizeof kFormats[0]);

}  // namespace

bool RendererWarmup::Next() {
  if (step_ >= kSteps || !renderer_ || !SDL_RenderTargetSupported(renderer_)) return false;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
  SDL_Texture* source = step_ == 0 ? nullptr : SDL_CreateTexture(renderer_, kFormats[step_ - 1], SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (target && SDL_SetRenderTarget(renderer_, target) == 0) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    const SDL_Rect all{0, 0, 4, 4};
    if (source) {
      const Uint32 pixel = 0xffffffff;
      SDL_UpdateTexture(source, nullptr, &pixel, 4);
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, source, nullptr, &all);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_RenderFillRect(renderer_, &all);
    }
    // The queued draw runs now, and with it the program's link.
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  if (source) SDL_DestroyTexture(source);
  if (target) SDL_DestroyTexture(target);
  ++step_;
  return true;
}

}  // namespace engine::sdl
