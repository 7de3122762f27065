#pragma once
// Which of SDL's video and audio drivers the window tries, when the user has
// not named one in SDL_VIDEODRIVER or SDL_AUDIODRIVER.
//
// Video: SDL would fall back to its offscreen driver when no display answers,
// and the app would then run unseen, looking hung; so the offscreen and dummy
// drivers are left to those who ask for them, and no display is an error.
// Wayland is skipped when there is no socket to reach (its library would
// print its own complaint). Audio: ALSA with no sound card can only fail, and
// its library prints a page of errors on the way; without a card it (and
// sndio, which plays through it) is not tried, and with no output at all
// the app plays silent.

#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

/// What the choice depends on, read from the environment and the system.
struct DriverSurroundings {
  bool videoRequested = false;    // SDL_VIDEODRIVER set and not empty
  bool audioRequested = false;    // SDL_AUDIODRIVER set and not empty
  bool waylandReachable = false;  // WAYLAND_DISPLAY or XDG_RUNTIME_DIR set
  bool soundCard = false;         // the kernel lists an ALSA card
};

DriverSurroundings ReadDriverSurroundings();

/// True when /proc/asound/cards (its text given) lists at least one card.
bool ListsSoundCard(const std::string& asoundCards);

/// The video drivers to try in order, of those SDL has; empty when the user
/// named one (SDL then follows SDL_VIDEODRIVER itself).
std::vector<std::string> VideoDriversToTry(const std::vector<std::string>& available, const DriverSurroundings& s);

/// The same for audio (SDL_AUDIODRIVER).
std::vector<std::string> AudioDriversToTry(const std::vector<std::string>& available, const DriverSurroundings& s);

/// Starts SDL's video (and events) on the first driver that works. False,
/// with one line in `error`, when there is no display.
bool StartVideo(std::string& error);

/// Starts SDL's audio and opens the output (`openOutput`: the mixer) on the
/// first driver that works. False when there is no sound output (nothing printed).
bool StartAudio(const std::function<bool()>& openOutput);

}  // namespace engine::sdl
