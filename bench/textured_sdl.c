/* What drawing one picture costs on a renderer, for bench/session_memory.sh:
 * the floor's window and renderer (bench/floor_window.h, with the app's GL
 * window flag and its linear scaling), then one 512 x 512 picture with
 * alpha - a word picture's size - blended over the cleared frame, ten
 * frames, as the app draws its pictures. With OpenGL on Mesa's llvmpipe that
 * first textured draw has the shader compiled that every textured draw needs,
 * which the minimal program, which only clears, never does. Prints
 * "presented" and quits. */
#include "floor_window.h"

int main(void) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  int w, h;
  SDL_Renderer* renderer = OpenFloorRenderer("textured_sdl", 1, &w, &h);
  if (!renderer) return 1;
  enum { kSide = 512 };
  static Uint32 pixels[kSide * kSide];
  for (int i = 0; i < kSide * kSide; ++i) pixels[i] = 0x80u << 24 | (Uint32)(i % kSide) << 8 | (Uint32)(i / kSide);
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  if (!picture || SDL_UpdateTexture(picture, NULL, pixels, kSide * 4) != 0) {
    fprintf(stderr, "textured_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_Event event;
  for (int frame = 0; frame < 10; ++frame) {
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xff, 0xf8, 0xe7, 0xff);
    SDL_RenderClear(renderer);
    const SDL_Rect card = {w / 8, h / 4, w * 3 / 4, w * 3 / 4};
    SDL_RenderCopy(renderer, picture, NULL, &card);
    SDL_RenderPresent(renderer);
  }
  printf("presented\n");
  fflush(stdout);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
