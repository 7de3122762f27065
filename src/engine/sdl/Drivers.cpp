/*
 * Decides which SDL video and audio drivers are worth trying on this machine and starts the first
 * one that works. ReadDriverSurroundings gathers the environment variables and the sound card
 * list, and the two ...ToTry functions filter SDL's driver names by them, keeping SDL's order.
 * StartVideo and StartAudio then force one name after another through SDL's driver hint. A driver
 * requested in the environment skips the filter: SDL gets a single attempt with it.
 */
#include "engine/sdl/Drivers.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::sdl {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool Among(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::vector<std::string> Available(int count, const char* (*get)(int)) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    if (const char* name = get(i)) names.emplace_back(name);
  }
  return names;
}

}  // namespace

bool ListsSoundCard(const std::string& asoundCards) {
  // " 0 [PCH            ]: HDA-Intel - HDA Intel PCH"; none: "--- no soundcards ---"
  std::istringstream lines(asoundCards);
  for (std::string line; std::getline(lines, line);) {
    size_t i = line.find_first_not_of(' ');
    size_t digits = i == std::string::npos ? i : line.find_first_not_of("0123456789", i);
    // For " 0 [PCH", i is 1, digits 2 and bracket 3, so the card counts. "--- no soundcards ---"
    // has no leading digit (digits == i), and a blank or all-digit line gives npos.
    if (digits == std::string::npos || digits == i) continue;
    size_t bracket = line.find_first_not_of(' ', digits);
    if (bracket != digits && bracket != std::string::npos && line[bracket] == '[') return true;
  }
  return false;
}

DriverSurroundings ReadDriverSurroundings() {
  DriverSurroundings s;
  s.videoRequested = Set("SDL_VIDEODRIVER");
  s.audioRequested = Set("SDL_AUDIODRIVER");
  // The runtime directory alone is enough, as libwayland falls back to the socket wayland-0 in it
  // when WAYLAND_DISPLAY is unset.
  s.waylandReachable = Set("WAYLAND_DISPLAY") || Set("XDG_RUNTIME_DIR");
#if defined(__EMSCRIPTEN__)
  // A browser has no ALSA and no /proc to ask: its one sound driver (the
  // page's audio) is tried as it is.
  s.soundCard = true;
#else
  // Where this file does not exist the text stays empty, which counts as no sound card.
  std::ifstream cards("/proc/asound/cards");
  std::stringstream text;
  text << cards.rdbuf();
  s.soundCard = ListsSoundCard(text.str());
#endif
  return s;
}

std::vector<std::string> VideoDriversToTry(const std::vector<std::string>& available, const DriverSurroundings& s) {
  std::vector<std::string> out;
  if (s.videoRequested) return out;
  for (const auto& name : available) {
    // The offscreen and dummy drivers start without a display, so trying them would report success
    // with no window to be seen.
    if (Among(name, {"offscreen", "dummy", "evdev"})) continue;
    if (name == "wayland" && !s.waylandReachable) continue;
    out.push_back(name);
  }
  return out;
}

std::vector<std::string> AudioDriversToTry(const std::vector<std::string>& available, const DriverSurroundings& s) {
  std::vector<std::string> out;
  if (s.audioRequested) return out;
  for (const auto& name : available) {
    if (Among(name, {"disk", "dummy"})) continue;
    // On Linux libsndio plays through ALSA as well, and fails as loudly.
    if ((name == "alsa" || name == "sndio") && !s.soundCard) continue;
    out.push_back(name);
  }
  return out;
}

bool StartVideo(std::string& error) {
  const auto s = ReadDriverSurroundings();
  if (s.videoRequested) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    error = std::string("cannot start the video driver ") + std::getenv("SDL_VIDEODRIVER") + ": " + SDL_GetError();
    return false;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  for (const auto& name : VideoDriversToTry(Available(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver), s)) {
    // SDL reads the hint while the subsystem starts, so it has to be set before each attempt.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set or not reachable); "
          "use --headless, or SDL_VIDEODRIVER=offscreen for screenshots";
  return false;
}

bool StartAudio(const std::function<bool()>& openOutput) {
  auto open = [&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (openOutput()) return true;
    // A driver can start and still have no device to open. SDL counts subsystem starts, so without
    // this the next attempt would keep the driver already running and ignore the new hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  const auto s = ReadDriverSurroundings();
  if (s.audioRequested) return open();
  for (const auto& name : AudioDriversToTry(Available(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver), s)) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
    if (open()) return true;
  }
  // Otherwise the last driver that failed would stay forced for any later start.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return false;
}

}  // namespace engine::sdl
