/* sdl-load FILE...: loads every .png with SDL_image and every .ogg with SDL_mixer, the way the
 * app does, and names each file that does not load. Exit status 1 if any failed. */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  int failed = 0;
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    fprintf(stderr, "sdl-load: no audio device: %s\n", SDL_GetError());
    return 2;
  }
  IMG_Init(IMG_INIT_PNG);
  Mix_Init(MIX_INIT_OGG);
  for (int i = 1; i < argc; ++i) {
    const char *name = argv[i];
    size_t len = strlen(name);
    if (len > 4 && strcmp(name + len - 4, ".png") == 0) {
      SDL_Surface *s = IMG_Load(name);
      if (!s) { printf("not loaded: %s: %s\n", name, IMG_GetError()); ++failed; continue; }
      SDL_FreeSurface(s);
    } else if (len > 4 && strcmp(name + len - 4, ".ogg") == 0) {
      Mix_Chunk *c = Mix_LoadWAV(name);
      if (!c) { printf("not loaded: %s: %s\n", name, Mix_GetError()); ++failed; continue; }
      Mix_FreeChunk(c);
    }
  }
  Mix_CloseAudio();
  SDL_Quit();
  return failed ? 1 : 0;
}
