/* The window and renderer the floor programs draw on, on the same renderer
 * path as kidwords: SDL's video started, a window of the size given by
 * KIDWORDS_WINDOW_SIZE (WxH, default 540x960) with the app's window flags; on
 * the offscreen driver the software renderer straight into the window's
 * pixels (no GL to show them), on a display the accelerated renderer with
 * vsync. NULL, with the reason on stderr under PROGRAM's name, when SDL cannot.
 * GL_WINDOW asks for an OpenGL window from the start on a display, as the app
 * does (otherwise SDL makes it again for the GL renderer). */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Renderer* OpenFloorRenderer(const char* program, int gl_window, int* w, int* h) {
  *w = 540;
  *h = 960;
  const char* size = getenv("KIDWORDS_WINDOW_SIZE");
  if (size) sscanf(size, "%dx%d", w, h);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "%s: %s\n", program, SDL_GetError());
    return NULL;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  int offscreen = driver && strcmp(driver, "offscreen") == 0;
  if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 gl = gl_window && !offscreen ? SDL_WINDOW_OPENGL : 0;
  SDL_Window* window = SDL_CreateWindow(program, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, *w, *h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | gl);
  SDL_Renderer* renderer = NULL;
  if (window && !offscreen) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) fprintf(stderr, "%s: %s\n", program, SDL_GetError());
  return renderer;
}
