/* The floor of a cold start: the least an SDL2 program does to show a frame.
 * Starts SDL's video, opens a window of the size given by KIDWORDS_WINDOW_SIZE
 * (WxH, default 540x960), clears it and presents one frame, then prints
 * "presented" and quits. Built and run by bench/cold_start.sh. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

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
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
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
