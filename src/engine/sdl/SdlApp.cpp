#include "engine/sdl/SdlApp.hpp"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "app/AppBoot.hpp"
#include "app/AutomationProtocol.hpp"
#include "engine/Layout.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/SdlFrameDriver.hpp"
#include "engine/sdl/SdlWindow.hpp"

namespace engine::sdl {
namespace {

// With nothing moving and nothing due, the loop still looks round this often
// (a behaviour's Update may watch something other than time).
constexpr int kIdleWakeMs = 1000;
// The engine caps one frame step; a longer gap (after sleeping) is run as
// several steps, so waits keep real time. After a suspend the app does not
// replay minutes: gaps beyond this are dropped.
constexpr double kStepSeconds = 0.25;
constexpr double kLongestGap = 5.0;
// Without vsync the loop keeps itself to this rate.
constexpr double kFrameSeconds = 1.0 / 60.0;

int RunScript(SdlWindow& window, const std::string& script) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::cerr << "kidwords: cannot read the script " << script << "\n";
      return 1;
    }
    in = &file;
  }
  SdlFrameDriver driver(window);
  app::AutomationProtocol protocol(driver);
  for (std::string line; !protocol.Finished() && std::getline(*in, line);) {
    std::string answer = protocol.Execute(line);
    if (!answer.empty()) std::cout << answer << std::endl;
    // Sound opens once the first answer is out, as the loop opens it once
    // the first frame is: the clips a script hears are recorded either way.
    window.OpenAudio();
  }
  return protocol.Failed() ? 1 : 0;
}

void RunLoop(SdlWindow& window) {
  // The first frame is on screen: SDL_mixer and the sound output come now,
  // before any input, so no tap's sound is missed.
  window.OpenAudio();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!Platform::QuitRequested()) {
    bool idle = !SceneManager::Animating() && !SceneManager::HasPendingSwitch() && !window.Busy();
    const long eventsBefore = window.EventCount();
    double wake = SceneManager::SecondsUntilNextWake();
    if (idle) {
      // Nothing moves: sleep until an event arrives or a routine is due.
      int ms = wake < 0 ? kIdleWakeMs : std::clamp(static_cast<int>(std::ceil(wake * 1000)), 0, kIdleWakeMs);
      SDL_Event e;
      if (ms > 0 && SDL_WaitEventTimeout(&e, ms)) window.Handle(e);
    }
    window.PumpEvents();
    Uint64 now = SDL_GetPerformanceCounter();
    double gap = std::min(static_cast<double>(now - last) / frequency, kLongestGap);
    last = now;
    for (; gap > kStepSeconds && !Platform::QuitRequested(); gap -= kStepSeconds) window.Frame(kStepSeconds);
    if (Platform::QuitRequested()) break;
    window.Frame(gap);
    // Screens change only through input, routines, tweens and switches: a
    // wake-up that brought none of them leaves the picture as it is.
    bool routineDue = wake >= 0;
    if (!idle || routineDue || window.EventCount() != eventsBefore || SceneManager::Animating() ||
        SceneManager::HasPendingSwitch() || window.Busy()) {
      window.Draw();
      window.Present();
    } else {
      window.RefreshRegions();
    }
    if (!window.VSync()) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
  }
}

}  // namespace

int RunWindow(const app::AppOptions& options) {
#if defined(__GLIBC__)
  // Pictures and labels come and go with the scenes, a megabyte or more
  // each. glibc raises its mmap threshold past every such block freed, and
  // later ones then come from the heap, which keeps what is freed: resident
  // memory would only grow. A fixed threshold keeps every pixel buffer in
  // its own mapping, given back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // Every thread that allocates gets a heap of its own, up to eight per core:
  // our picture and label workers, the sound thread and Mesa's rasteriser
  // threads each keep one partly used. Two are enough for the few that
  // allocate at once (the quiz session's peak in the GL window: about 2 MB
  // less).
  mallopt(M_ARENA_MAX, 2);
#endif
  int status = 0;
  {
    SdlWindow window;
    std::string error;
    if (!window.OpenServices(Resources::Root(), error)) {
      std::cerr << "kidwords: " << error << "\n";
      return 1;
    }
    // The first scene is built before the window and its renderer, so its
    // pictures decode while they are made.
    try {
      app::BootFirstScene(options, /*holdWrites=*/true);
    } catch (const LayoutError& e) {
      std::cerr << "kidwords: " << e.what() << "\n";
      SceneManager::Shutdown();
      return 1;
    }
    if (!window.OpenWindow(error) || !window.OpenRenderer(error)) {
      std::cerr << "kidwords: " << error << "\n";
      SceneManager::Shutdown();
      return 1;
    }
    window.Draw();
    window.Present();
    // The boot's writes go to the disk now that the child sees the screen.
    app::FirstFrameShown();
    if (!options.script.empty()) {
      status = RunScript(window, options.script);
    } else {
      try {
        RunLoop(window);
      } catch (const std::exception& e) {
        // A broken layout reached by a switch ends the run as at start.
        std::cerr << "kidwords: " << e.what() << "\n";
        status = 1;
      }
    }
    // Scenes go first: their audio sources hand their channels back to the
    // mixer before the window closes it.
    SceneManager::Shutdown();
  }
  return status;
}

}  // namespace engine::sdl
