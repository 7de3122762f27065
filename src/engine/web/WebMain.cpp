// kidwords in the browser: the window app on the SDL backend, run by the
// browser's animation frames instead of a loop of its own (a page must return
// to the browser after every frame), with the learner's store in the page's
// storage and the automation protocol callable from the page
// (window.kidwords.command in web/kidwords-web.js).
//
// The page passes its query as the command line (?seed=1 -> --seed 1).

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppBoot.hpp"
#include "app/AppOptions.hpp"
#include "app/AutomationProtocol.hpp"
#include "engine/Input.hpp"
#include "engine/Layout.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/SdlFrameDriver.hpp"
#include "engine/sdl/SdlWindow.hpp"
#include "engine/web/WebPlatform.hpp"

EM_JS(void, kidwords_first_frame, (), {
  if (Module['kidwordsFirstFrame']) Module['kidwordsFirstFrame']();
});

EM_JS(void, kidwords_ready, (), {
  if (Module['kidwordsReady']) Module['kidwordsReady']();
});

EM_JS(void, kidwords_waiting, (bool waiting), {
  if (Module['kidwordsWaiting']) Module['kidwordsWaiting'](waiting);
});

EM_JS(void, kidwords_goodbye, (), {
  if (Module['kidwordsGoodbye']) Module['kidwordsGoodbye']();
});

// A mark on the page's timeline for each boot step (bench/web_start_tasks.sh
// lists them beside the long tasks).
EM_JS(void, kidwords_mark, (const char* step), {
  if (self.performance && performance.mark) performance.mark('kidwords:' + UTF8ToString(step));
});

// The page was answered by its service worker: the program's files come from
// this device, not the network (web/kidwords-web.js).
EM_JS(bool, kidwords_files_on_device, (), {
  return !!Module['kidwordsFilesOnDevice'];
});

EM_JS(void, kidwords_fatal, (const char* message), {
  var text = UTF8ToString(message);
  console.error('kidwords: ' + text);
  if (Module['kidwordsFatal']) Module['kidwordsFatal'](text);
});

namespace {

// As on the desktop: one frame step is capped and a longer gap is run as
// several steps, so waits keep real time; a tab left in the background does
// not replay minutes when it comes back.
constexpr double kStepSeconds = 0.25;
constexpr double kLongestGap = 5.0;
// With nothing moving the page still runs a frame this often (a behaviour's
// Update may watch something other than time).
constexpr double kIdleWakeSeconds = 1.0;
// How long a task of the start goes on preparing the first frame: a slow
// phone runs about four times slower than this machine, and a task there
// counts as long (blocking input) after 50 ms, so a slice stays near 10 ms.
constexpr double kBootSliceSeconds = 0.010;

// The start, one step per turn of the page's event loop: the browser has the
// main thread back between steps (input, painting), so a slow phone never
// sees one task of half a second. The first frame's pictures are decoded and
// its labels rendered one per step.
enum class Boot { Run, Services, Scene, Window, Renderer, Prepare, FirstFrame, Running };

struct WebApp {
  app::AppOptions options;
  std::string program;  // argv[0]
  Boot boot = Boot::Run;
  engine::sdl::SdlWindow window;
  std::unique_ptr<engine::sdl::SdlFrameDriver> driver;
  std::unique_ptr<app::AutomationProtocol> protocol;
  double lastTick = 0;      // seconds, browser clock
  double lastFrame = 0;     // when a frame last ran
  bool wake = true;         // run the next animation frame even when idle
  bool waiting = false;     // the page shows that a switch waits for the words
  bool ended = false;
  bool wholeStart = false;  // the start's steps run in one task (see AnimationFrame)
  std::string answer;       // kept for the page to read after kidwords_command returns
};

// Lives as long as the page: the browser, not main(), ends the program.
WebApp* theApp = nullptr;

// The word pictures and sounds come after the first frame, in a file of
// their own (web/kidwords-web.js). Until they are in, only the home screen,
// which shows none of them, may open; a switch to any other waits.
bool wordsIn = false;
constexpr const char* kHomeScene = "start";
bool MayOpen(const std::string& scene) { return wordsIn || scene == kHomeScene; }

double Now() { return emscripten_get_now() / 1000.0; }

void End() {
  if (theApp->ended) return;
  theApp->ended = true;
  emscripten_cancel_main_loop();
  // The scenes go first so their sounds stop with them.
  engine::SceneManager::Shutdown();
  kidwords_goodbye();
}

void Fail(const std::string& message) {
  if (theApp->ended) return;
  theApp->ended = true;
  emscripten_cancel_main_loop();
  kidwords_fatal(message.c_str());
}

void RunFrame(WebApp& a) {
  SDL_Event event;
  bool hadEvents = false;
  while (SDL_PollEvent(&event)) {
    hadEvents = true;
    a.window.Handle(event);
  }
  const double now = Now();
  bool idle = !hadEvents && !a.wake && !engine::SceneManager::Animating() &&
              !engine::SceneManager::HasPendingSwitch() && !a.window.Busy();
  bool routineDue = false;
  if (idle) {
    double due = engine::SceneManager::SecondsUntilNextWake();
    double waited = now - a.lastFrame;
    // Nothing moves and nothing is due: keep the last frame on screen.
    if ((due < 0 || waited < due) && waited < kIdleWakeSeconds) return;
    routineDue = due >= 0 && waited >= due;
  }
  a.wake = false;
  double gap = std::min(now - a.lastTick, kLongestGap);
  a.lastTick = now;
  a.lastFrame = now;
  for (; gap > kStepSeconds && !engine::Platform::QuitRequested(); gap -= kStepSeconds) a.window.Frame(kStepSeconds);
  if (engine::Platform::QuitRequested()) return End();
  a.window.Frame(gap);
  if (engine::Platform::QuitRequested()) return End();
  if (engine::SceneManager::SwitchHeld() != a.waiting) {
    a.waiting = !a.waiting;
    kidwords_waiting(a.waiting);
  }
  // Screens change only through input, routines, tweens and switches: the
  // idle wake-up that brought none of them leaves the picture as it is (a
  // redraw of the whole screen every second is a long task on a slow phone).
  if (idle && !routineDue && !engine::SceneManager::Animating() && !engine::SceneManager::HasPendingSwitch() &&
      !a.window.Busy()) {
    a.window.RefreshRegions();
    return;
  }
  a.window.Draw();
  a.window.Present();
}

// One step of the start; the last one draws the first frame and hands the
// page the automation protocol. False when the step waits (for the words) and
// made no progress.
bool BootStep(WebApp& a) {
  std::string error;
  switch (a.boot) {
    case Boot::Run:
      // The assets found, the learner's store opened: not in main, which
      // shares its task with the runtime's own start.
      if (!app::PrepareRun(a.options, a.program.c_str(), error)) {
        Fail(error);
        return true;
      }
      a.boot = Boot::Services;
      kidwords_mark("run");
      break;
    case Boot::Services:
      if (!a.window.OpenServices(engine::Resources::Root(), error)) {
        Fail(error);
        return true;
      }
      // After the window's services: they install the desktop platform.
      engine::Platform::Install(std::make_unique<engine::web::WebPlatform>());
      a.boot = Boot::Scene;
      kidwords_mark("services");
      break;
    case Boot::Scene:
      if (!MayOpen(a.options.startScene)) {
        // A page opened on another screen (?start=play) waits for the
        // words, a frame at a time rather than spinning.
        if (!a.waiting) {
          a.waiting = true;
          kidwords_waiting(true);
          emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
        return false;
      }
      if (a.waiting) {
        a.waiting = false;
        kidwords_waiting(false);
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
      }
      // The layout parsed, the root's widgets built one by one, the
      // landscape layout read and the scene woken: each part a step of its
      // own (together 35-45 ms at full speed in a desktop browser, too long
      // for one task on a phone; a part that shared a task with the next
      // made it longer than either).
      if (!app::BootFirstScenePart(a.options)) {
        kidwords_mark("scene-part");
        break;
      }
      engine::SceneManager::SetSwitchGate(MayOpen);
      a.boot = Boot::Window;
      kidwords_mark("scene");
      break;
    case Boot::Window:
      // Lists the first scene's pictures for the steps below.
      if (!a.window.OpenWindow(error)) {
        Fail(error);
        return true;
      }
      a.boot = Boot::Renderer;
      kidwords_mark("window");
      break;
    case Boot::Renderer:
      if (!a.window.OpenRenderer(error)) {
        Fail(error);
        return true;
      }
      // A renderer with vsync has SDL pace the loop by animation frames:
      // the start's remaining steps would each wait for one, and each such
      // frame is also a full render of the page in the same task.
      emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
      a.window.PrefetchForOutput();
      a.boot = Boot::Prepare;
      kidwords_mark("renderer");
      break;
    case Boot::Prepare:
      if (!a.window.PrepareNext()) a.boot = Boot::FirstFrame;
      kidwords_mark("prepare");
      break;
    case Boot::FirstFrame:
      a.driver = std::make_unique<engine::sdl::SdlFrameDriver>(a.window);
      a.protocol = std::make_unique<app::AutomationProtocol>(*a.driver);
      // The window's events from its making (shown, sized, focused) are in
      // this frame already: the next one is not drawn again for them (on a
      // phone every drawn frame is tens of ms of the GPU's time).
      SDL_FlushEvent(SDL_WINDOWEVENT);
      a.window.Draw();
      a.window.Present();
      a.wake = false;
      a.lastTick = a.lastFrame = Now();
      a.boot = Boot::Running;
      // From here on at the browser's animation rate.
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
      kidwords_mark("first-frame");
      kidwords_first_frame();
      kidwords_ready();
      break;
    case Boot::Running: break;
  }
  return true;
}

void AnimationFrame() {
  if (!theApp || theApp->ended) return;
  try {
    if (theApp->boot != Boot::Running) {
      // The first frame's pictures and labels follow one another in one
      // task until it has run for a slice: short ones share a task, and the
      // page's turns between tasks do not add up to a slower start.
      // Started from the device's copy, the start has no download to wait
      // behind and nothing a child can do meanwhile: its steps run in one
      // task, so the browser's renders between them (one of the canvas just
      // resized, empty) do not delay the first frame.
      const double start = Now();
      const bool whole = theApp->wholeStart;
      for (;;) {
        const bool progressed = BootStep(*theApp);
        if (theApp->ended || theApp->boot == Boot::Running) break;
        // A step that waits (the words, for a page opened on another screen) tries again next turn.
        if (!progressed) break;
        if (!whole && (theApp->boot != Boot::Prepare || Now() - start >= kBootSliceSeconds)) break;
      }
      return;
    }
    RunFrame(*theApp);
  } catch (const std::exception& e) {
    // A broken layout reached by a switch ends the run, as on the desktop.
    Fail(e.what());
  }
}

}  // namespace

extern "C" {

/// One automation protocol command; the answer text stays valid until the
/// next call. Frames it runs are drawn like any other.
EMSCRIPTEN_KEEPALIVE const char* kidwords_command(const char* line) {
  static const std::string kNotStarted = R"({"ok":false,"scene":"","error":"the app has not started"})";
  if (!theApp || !theApp->protocol) return kNotStarted.c_str();
  if (theApp->ended) {
    theApp->answer = R"({"ok":false,"scene":"","error":"the app has ended"})";
    return theApp->answer.c_str();
  }
  theApp->answer = theApp->protocol->Execute(line ? line : "");
  if (theApp->protocol->Failed()) {
    Fail(theApp->answer);
  } else if (theApp->protocol->Finished()) {
    End();
  }
  theApp->wake = true;
  return theApp->answer.c_str();
}

/// The page has put the word pictures and sounds into the file system.
EMSCRIPTEN_KEEPALIVE void kidwords_words_arrived() {
  wordsIn = true;
  // A switch held for them goes on at the next frame; with none, nothing on
  // the screen changes and no frame is drawn for them.
  if (theApp && engine::SceneManager::SwitchHeld()) theApp->wake = true;
}

/// The browser's back gesture: one press of the back key, seen by the next frame.
EMSCRIPTEN_KEEPALIVE void kidwords_back() {
  if (!theApp || theApp->ended) return;
  engine::Input::SetKey(engine::Key::Escape, true);
  engine::Input::SetKey(engine::Key::Escape, false);
  theApp->wake = true;
}

}  // extern "C"

int main(int argc, char** argv) {
  theApp = new WebApp();
  // Diagnostics go to the browser console as they happen.
  engine::Log::SetSink([](const std::string& line) { std::cout << line << std::endl; });
  std::string error;
  auto options = app::ParseCommandLine(argc, argv, error);
  if (!options) {
    Fail("bad page options: " + error);
    return 1;
  }
  options->headless = false;
  options->script.clear();
  if (options->assetsDir.empty()) options->assetsDir = KIDWORDS_SOURCE_ASSETS_DIR;
  theApp->options = *options;
  theApp->program = argc > 0 ? argv[0] : "kidwords";
  theApp->wholeStart = kidwords_files_on_device();
  // false: main returns and the page goes on; the start's steps follow one
  // another as fast as the page's event loop turns (not once per painted
  // frame), then the frames run at the animation rate. A rate (not 0) has
  // the first step come from a timer: with 0 it would wait for the next
  // animation frame, already asked for when the timing changes below.
  emscripten_set_main_loop(AnimationFrame, 1000, false);
  emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}
