#pragma once
// SDL_mixer's functions, found when the sound output is opened rather than
// when the program starts. Debian's SDL_mixer brings a dozen decoder and
// sound-server libraries with it (FluidSynth, GLib, JACK, PulseAudio's
// simple API, ...); linked, they all load before main and stay resident,
// though the app only plays Ogg Vorbis. Loaded with SDL_LoadObject after the
// first frame, they cost nothing on the way to it.
//
// The browser build links SDL_mixer into the program: there the functions
// are simply its own.

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine::sdl {

struct MixerLibrary {
  /// The run-time name of Debian's SDL_mixer 2 (package libsdl2-mixer-2.0-0).
  static constexpr const char* kName = "libSDL2_mixer-2.0.so.0";

  /// Loads `name` and finds every function below; nothing, with one line in
  /// `error`, when the library or one of them is missing. A loaded library
  /// stays loaded until the program ends (its dependencies, GLib among them,
  /// are not made to be unloaded).
  static std::optional<MixerLibrary> Load(std::string& error, const char* name = kName);

  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
};

}  // namespace engine::sdl
