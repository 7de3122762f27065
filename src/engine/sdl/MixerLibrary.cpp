/*
 * Fills a MixerLibrary with SDL_mixer's functions, so that callers use one table on every
 * platform. The browser build takes the addresses of the linked functions and cannot fail;
 * elsewhere they are looked up by name in a library opened at run time, and a table is returned
 * only when complete.
 */
#include "engine/sdl/MixerLibrary.hpp"

#include <SDL.h>

#include <type_traits>

namespace engine::sdl {

#if defined(__EMSCRIPTEN__)

std::optional<MixerLibrary> MixerLibrary::Load(std::string&, const char*) {
  MixerLibrary m;
  m.Init = &::Mix_Init;
  m.Quit = &::Mix_Quit;
  m.OpenAudio = &::Mix_OpenAudio;
  m.CloseAudio = &::Mix_CloseAudio;
  m.AllocateChannels = &::Mix_AllocateChannels;
  m.LoadWAV_RW = &::Mix_LoadWAV_RW;
  m.FreeChunk = &::Mix_FreeChunk;
  m.PlayChannelTimed = &::Mix_PlayChannelTimed;
  m.HaltChannel = &::Mix_HaltChannel;
  m.Playing = &::Mix_Playing;
  return m;
}

#else

std::optional<MixerLibrary> MixerLibrary::Load(std::string& error, const char* name) {
  void* library = SDL_LoadObject(name);
  if (!library) {
    error = std::string("cannot load ") + name + ": " + SDL_GetError();
    return std::nullopt;
  }
  MixerLibrary m;
  std::string missing;
  // Takes the pointer by reference, so its own type gives the cast. Failed names are gathered
  // rather than stopping at the first: "Mix_Quit, Mix_Playing".
  auto find = [&](auto& function, const char* symbol) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, symbol));
    if (!function) missing += missing.empty() ? symbol : std::string(", ") + symbol;
  };
  find(m.Init, "Mix_Init");
  find(m.Quit, "Mix_Quit");
  find(m.OpenAudio, "Mix_OpenAudio");
  find(m.CloseAudio, "Mix_CloseAudio");
  find(m.AllocateChannels, "Mix_AllocateChannels");
  find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
  find(m.FreeChunk, "Mix_FreeChunk");
  find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
  find(m.HaltChannel, "Mix_HaltChannel");
  find(m.Playing, "Mix_Playing");
  if (!missing.empty()) {
    SDL_UnloadObject(library);
    error = std::string(name) + " lacks " + missing;
    return std::nullopt;
  }
  // The handle is dropped without unloading, as the pointers lead into the library.
  return m;
}

#endif

}  // namespace engine::sdl
