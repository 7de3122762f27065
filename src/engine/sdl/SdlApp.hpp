#pragma once
// The window app: opens the first scene in an SDL window and runs the frame
// loop, or with --script drives the window through the automation protocol
// (screenshots included; SDL_VIDEODRIVER=offscreen needs no display).

#include "app/AppOptions.hpp"

namespace engine::sdl {

/// Runs the app in a window until it quits; the process exit status.
int RunWindow(const app::AppOptions& options);

}  // namespace engine::sdl
