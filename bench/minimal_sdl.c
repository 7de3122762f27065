/* The floor of a cold start: the least an SDL2 program does to show a frame,
 * on the same renderer path as kidwords (bench/floor_window.h): clears its
 * window and presents one frame, then prints "presented" and quits.
 * Built and run by bench/cold_start.sh, bench/quiz_session.sh and
 * bench/session_memory.sh. */
#include "floor_window.h"

int main(void) {
  int w, h;
  SDL_Renderer* renderer = OpenFloorRenderer("minimal_sdl", 0, &w, &h);
  if (!renderer) return 1;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0xff, 0xf8, 0xe7, 0xff);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  printf("presented\n");
  fflush(stdout);
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
