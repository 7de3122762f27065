/* The floor of a cold start: the least an SDL2 program does to show a frame,
 * on the same renderer path as kidwords. Starts SDL's video, opens a window of
 * the size given by KIDWORDS_WINDOW_SIZE (WxH, default 540x960) with the
 * app's window flags, clears it and presents one frame, then prints
 * "presented" and quits. On the offscreen driver it draws, as kidwords does,
 * with the software renderer straight into the window's pixels (no GL to show
 * them); on a display, with the accelerated renderer and vsync.
 * Built and run by bench/cold_start.sh and bench/quiz_session.sh. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  int w = 540, h = 960;
  const char* size = getenv("KIDWORDS_WINDOW_SIZE");
  if (size) sscanf(size, "%dx%d", &w, &h);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  int offscreen = driver && strcmp(driver, "offscreen") == 0;
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = NULL;
  if (window && !offscreen) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0xff, 0xf8, 0xe7, 0xff);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  printf("presented\n");
  fflush(stdout);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
