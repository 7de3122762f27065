#include "engine/sdl/SdlWindow.hpp"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Audio.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/Drivers.hpp"
#include "engine/sdl/MixerAudioDevice.hpp"
#include "engine/sdl/PngFile.hpp"
#include "engine/sdl/RendererShadersAhead.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// web/kidwords-web.js: the canvas's size writes kept aside while held.
EM_JS(void, kidwords_hold_canvas_size, (bool hold), {
  if (Module['kidwordsHoldCanvasSize']) Module['kidwordsHoldCanvasSize'](hold);
});
#else
static void kidwords_hold_canvas_size(bool) {}
#endif

namespace engine::sdl {
namespace {

void WindowSize(int& w, int& h) {
  w = SdlWindow::kDefaultWidth;
  h = SdlWindow::kDefaultHeight;
  if (const char* size = std::getenv("KIDWORDS_WINDOW_SIZE")) {
    int rw = 0, rh = 0;
    if (std::sscanf(size, "%dx%d", &rw, &rh) == 2 && rw >= 100 && rh >= 100 && rw <= 8192 && rh <= 8192) {
      w = rw;
      h = rh;
    }
  }
}

std::optional<Key> MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_a: return Key::A;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: break;
  }
  if (key >= SDLK_0 && key <= SDLK_9) return DigitKey(static_cast<int>(key - SDLK_0));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return DigitKey(static_cast<int>(key - SDLK_KP_1) + 1);
  if (key == SDLK_KP_0) return Key::Digit0;
  return std::nullopt;
}

// Runs as an event is queued: in a browser, inside the page's own handler of
// the input, where a page may start sound (in a later frame it may not).
// A touch counts on its end, as a browser counts it: its start does not.
int SDLCALL OpenAudioOnRelease(void* window, SDL_Event* e) {
  const bool input = e->type == SDL_MOUSEBUTTONUP || e->type == SDL_FINGERUP ||
                     (e->type == SDL_KEYDOWN && !e->key.repeat);
  if (input) static_cast<SdlWindow*>(window)->OpenAudio();
  return 1;
}

}  // namespace

SdlWindow::~SdlWindow() {
  if (audioWatch_) SDL_DelEventWatch(OpenAudioOnRelease, this);
  // Sources still alive after this fall back to the silent device.
  if (audioOpen_) Audio::InstallDevice(nullptr);
  Platform::Install(nullptr);
  tree_.reset();
  text_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) {
    TTF_Quit();
    SDL_Quit();
  }
}

bool SdlWindow::Open(const std::string& assetsRoot, std::string& error) {
  return OpenServices(assetsRoot, error) && OpenWindow(error) && OpenRenderer(error);
}

bool SdlWindow::OpenServices(const std::string& assetsRoot, std::string& error) {
  assetsRoot_ = assetsRoot;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The back key of Android arrives as a key, not as a quit.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Touch is handled as touch; mouse events SDL makes from it are ignored.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdlStarted_ = true;  // SDL_Quit also undoes a start that failed half-way
  // No display is found out before anything else is done.
  if (!StartVideo(error)) return false;
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  text_ = std::make_unique<TextCache>();
  text_->Open(assetsRoot);
  // Sound opens later: after the first frame on the desktop, on the first
  // input in a browser (which keeps a sound output made before it silent).
#if defined(__EMSCRIPTEN__)
  OpenAudioOnFirstInput();
#endif
  Platform::Install(std::make_unique<SdlPlatform>(toast_));
  // Compiled by the browser while the scene and the window are made.
  CompileRendererShadersAhead();
  return true;
}

void SdlWindow::OpenAudio(const char* mixerLibrary) {
  if (audioTried_) return;
  audioTried_ = true;
  std::string error;
  if (auto device = MixerAudioDevice::Open(error, mixerLibrary)) {
    Audio::InstallDevice(std::move(device));
    audioOpen_ = true;
  } else {
    // No output (a build machine) or no SDL_mixer: the silent recording
    // device stays.
    Log::Write("audio: " + error + ", playing silent");
  }
}

void SdlWindow::OpenAudioOnFirstInput() {
  if (audioTried_ || audioWatch_) return;
  SDL_AddEventWatch(OpenAudioOnRelease, this);
  audioWatch_ = true;
}

bool SdlWindow::OpenWindow(std::string& error) {
  int w = 0, h = 0;
  WindowSize(w, h);
  // A laptop screen may be lower than the portrait window: shrink it to fit,
  // keeping its shape, unless a size was asked for. Offscreen windows (for
  // screenshots) have no screen to fit.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_Rect usable{};
  if (!std::getenv("KIDWORDS_WINDOW_SIZE") && driver != "offscreen" && driver != "dummy" &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
    w = w * (usable.h * 9 / 10) / h;
    h = usable.h * 9 / 10;
  }
  // The active scene's pictures decode, and its labels are laid out and
  // rendered, while SDL loads GL for the window and makes the renderer (a
  // hundred ms and more with Mesa). The labels are laid out for a window of
  // this size; OpenRenderer checks the renderer has it.
  PrefetchFirstFrame(w, h);

  // On a display the renderer is SDL's OpenGL one: a window made for GL
  // from the start is not made a second time when the renderer comes.
  const Uint32 gl = driver == "offscreen" || driver == "dummy" ? 0 : SDL_WINDOW_OPENGL;
#if defined(__EMSCRIPTEN__)
  // The 2D renderer draws no depth: a WebGL context without a depth buffer,
  // as the page makes it ahead (web/kidwords-web.js).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  // In a browser the canvas is sized once, at the end, and only if its size
  // changes: SDL sizes it to 1 x 1 and back as it makes the window, and
  // again for the minimum size (web/kidwords-web.js).
  struct CanvasSizeHeld {
    CanvasSizeHeld() { kidwords_hold_canvas_size(true); }
    ~CanvasSizeHeld() { kidwords_hold_canvas_size(false); }
  } held;
  window_ = SDL_CreateWindow("KidWords", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | gl);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError() +
            " (no display? use --headless, or SDL_VIDEODRIVER=offscreen for screenshots)";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  if (SDL_Surface* icon = ReadPngFile(assetsRoot_ + "/icons/kidwords-256.png")) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  return true;
}

void SdlWindow::PrefetchFirstFrame(int w, int h) {
  SceneManager::SetScreenSize(static_cast<float>(w), static_cast<float>(h));
  std::vector<std::string> pictures;
  std::vector<TextJob> labels;
  const CanvasShape canvas = SceneManager::Canvas();
  const Letterbox box = Letterbox::Fit(canvas.width, canvas.height, static_cast<float>(w), static_cast<float>(h));
  const float pixelScale = box.scale;
  auto collect = [&](auto& self, const Widget& widget) -> void {
    if (!widget.ActiveSelf() || widget.destroyed) return;
    // Under the names the first frame draws them by: a drawing at its size.
    if (widget.image && widget.image->picture) {
      const std::string& file = widget.image->picture->file;
      pictures.push_back(widget.image->slice > 0 ? file : DrawnPictureName(file, widget.CanvasRect(), box.ToPixels()));
    }
    for (const auto& c : widget.Children()) self(self, *c);
  };
  for (Scene* scene : {SceneManager::ActiveScene(), &SceneManager::Kept()}) {
    if (!scene) continue;
    collect(collect, scene->Root());
    CollectTextJobs(scene->Root(), pixelScale, labels);
  }
  prefetch_.Start(pictures);
  text_->Prefetch(std::move(labels), w, h);
}

void SdlWindow::PrefetchForOutput() {
  int pw = 0, ph = 0;
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0 && pw > 0 && ph > 0) PrefetchFirstFrame(pw, ph);
}

bool SdlWindow::PrepareNext() {
  // The warm-up's draws first, one beside each picture or label: the GPU
  // process compiles each kind of draw while this thread goes on decoding.
  if (!warmup_) warmup_ = std::make_unique<RendererWarmup>(renderer_);
  const bool warmed = warmup_->Next();
  const bool prepared = prefetch_.DecodeNext() || text_->RenderNextLabel() || tree_->PrepareNextTexture();
  return warmed || prepared;
}

bool SdlWindow::OpenRenderer(std::string& error) {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // An offscreen window (screenshots, benchmarks) draws in software: through
  // the offscreen driver's GL, Mesa's software rasteriser keeps memory for
  // every texture ever made (hundreds of MB over a quiz), the software
  // renderer does not, and it gives the same pixels on every machine.
  // The software renderer then draws straight into the window's own pixels:
  // left to itself, SDL would start GL (Mesa, tens of ms and of MB) only to
  // show those pixels on a screen that does not exist.
  if (driver != "offscreen") {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  int pw = 0, ph = 0;
  if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0) pw = ph = 0;
  text_->KeepPrefetchFor(pw, ph);
  tree_ = std::make_unique<TreeRenderer>(renderer_, *text_, &prefetch_);
  pointer_.SetRegions(&tree_->Regions());
  return true;
}

Vec2 SdlWindow::PixelToCanvas(float x, float y) const { return tree_->Box().ToCanvas({x, y}); }

Vec2 SdlWindow::WindowToCanvas(float x, float y) const {
  // Window coordinates differ from the renderer's pixels on high-DPI screens.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return PixelToCanvas(x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
                       y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1)));
}

void SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlWindow::Handle(const SDL_Event& e) {
  ++events_;
  auto fingerPoint = [&](float nx, float ny) {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return PixelToCanvas(nx * static_cast<float>(pw), ny * static_cast<float>(ph));
  };
  switch (e.type) {
    case SDL_QUIT: Platform::Quit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (auto key = MapKey(e.key.keysym.sym)) Input::SetKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: Input::AddTypedText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointer_.Press(WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pointer_.Move(WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        pointer_.Release(WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      pointer_.Wheel(WindowToCanvas(static_cast<float>(mx), static_cast<float>(my)), notches);
      break;
    }
    // One finger drives the pointer; a second one meanwhile is ignored.
    case SDL_FINGERDOWN:
      if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        pointer_.Press(fingerPoint(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) pointer_.Move(fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        pointer_.Release(fingerPoint(e.tfinger.x, e.tfinger.y));
      }
      break;
    default: break;
  }
}

void SdlWindow::Frame(double dt, const std::function<void()>& input) {
  pointer_.SetRegions(&tree_->Regions());
  SceneManager::BeginFrame(dt);
  for (Widget* w : pointer_.TakeClicks()) SceneManager::Click(*w);
  if (input) input();
  bool switching = SceneManager::HasPendingSwitch();
  SceneManager::EndFrame();
  // The widgets under a held press are gone with the old scene.
  if (switching) pointer_.Cancel();
}

void SdlWindow::Draw() {
  const double now = SceneManager::Time();
  tree_->Draw({pointer_.Pressed(), toast_->Message(now), toast_->Alpha(now)});
}

bool SdlWindow::Busy() const {
  return pointer_.Held() || Input::GetKey(Key::A) || Input::GetKey(Key::Space) ||
         toast_->Visible(SceneManager::Time());
}

bool SdlWindow::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

void SdlWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  // The size-change events reach the renderer before the next draw.
  PumpEvents();
}

bool SdlWindow::Screenshot(const std::string& file, std::string& error) {
  Draw();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool ok = ReadPixels(rgba, w, h);
  if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
  SDL_Surface* shot = ok ? SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32) : nullptr;
  if (ok && !shot) {
    ok = false;
    error = std::string("cannot make a surface: ") + SDL_GetError();
  }
  if (ok && !WritePngFile(shot, file, error)) ok = false;
  if (shot) SDL_FreeSurface(shot);
  Present();
  return ok;
}

}  // namespace engine::sdl
