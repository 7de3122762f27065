#pragma once
// The window and everything tied to it: SDL itself, the renderer, fonts,
// pictures, sound, the pointer and keys. The frame loop and the automation
// driver both run frames through it, so a scripted run draws exactly what a
// child would see.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/MixerLibrary.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/PointerInput.hpp"
#include "engine/sdl/RendererWarmup.hpp"
#include "engine/sdl/SdlPlatform.hpp"
#include "engine/sdl/TextCache.hpp"
#include "engine/sdl/TreeRenderer.hpp"

namespace engine::sdl {

class SdlWindow {
 public:
  /// Portrait by default; KIDWORDS_WINDOW_SIZE=WxH overrides (screenshots).
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Opens SDL, the window, the renderer and the platform. False with a
  /// reason. Sound is not opened here (OpenAudio).
  bool Open(const std::string& assetsRoot, std::string& error);
  /// Open in steps, for a quick first frame: SDL's video, fonts and the
  /// platform (the first scene can then be built); the window, while worker
  /// threads decode the pictures the active scene shows; the renderer.
  bool OpenServices(const std::string& assetsRoot, std::string& error);
  bool OpenWindow(std::string& error);
  bool OpenRenderer(std::string& error);
  /// Without threads (the browser), the first frame made ready in small
  /// steps: PrefetchForOutput lists the active scene's pictures and labels
  /// for the renderer's output (a phone's pixels, not the default window),
  /// then each PrepareNext draws one of the first frame's kinds of draw
  /// ahead (RendererWarmup.hpp) and decodes a picture or renders a label;
  /// false when all are done.
  void PrefetchForOutput();
  bool PrepareNext();

  /// Loads SDL_mixer and opens the sound output, once; without either the
  /// silent recording device stays, with one line in the log. Until then
  /// sources play on the recording device (heard by no one), so the desktop
  /// opens it once the first frame is on screen, before any input is handled.
  void OpenAudio(const char* mixerLibrary = MixerLibrary::kName);
  /// Opens the sound output in the handler of the first release of a press,
  /// or of a key: a browser lets a page start sound only from such an input,
  /// and the sounds of that tap, played by the frame that handles it, find
  /// the output open.
  void OpenAudioOnFirstInput();
  bool AudioOpen() const { return audioOpen_; }

  /// Handles every queued event (pointer, keys, window closing).
  void PumpEvents();
  /// Handles one event.
  void Handle(const SDL_Event& event);
  /// One frame step of `dt` seconds: taps, then `input`, then the engine's frame.
  void Frame(double dt, const std::function<void()>& input = {});
  void Draw();
  /// For a frame that is not drawn: input targets as they are now.
  void RefreshRegions() { tree_->CollectRegions(); }
  void Present() { SDL_RenderPresent(renderer_); }
  /// Draws the frame and writes it as a PNG.
  bool Screenshot(const std::string& file, std::string& error);
  /// Resizes the window (as a user dragging its edge, or a turned tablet);
  /// the next frame draws on the new size.
  void Resize(int width, int height);
  /// The drawn frame (before Present) as RGBA bytes, rows top to bottom.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  bool VSync() const { return vsync_; }
  /// Whether something on screen changes without new input: a press or a
  /// key (A, space move the decoration) is held, the share toast shows.
  bool Busy() const;
  /// Events handled so far (the loop redraws after input).
  long EventCount() const { return events_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  const TreeRenderer& Tree() const { return *tree_; }
  PointerInput& Pointer() { return pointer_; }

 private:
  /// Starts decoding the active scene's pictures and rendering its labels
  /// for an output of w x h pixels.
  void PrefetchFirstFrame(int w, int h);
  Vec2 WindowToCanvas(float x, float y) const;
  Vec2 PixelToCanvas(float x, float y) const;

  std::string assetsRoot_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool sdlStarted_ = false;
  PicturePrefetch prefetch_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<TreeRenderer> tree_;
  std::unique_ptr<RendererWarmup> warmup_;  // the browser's first frame, in steps
  PointerInput pointer_;
  std::shared_ptr<Toast> toast_ = std::make_shared<Toast>();
  bool audioOpen_ = false;
  bool audioTried_ = false;
  bool audioWatch_ = false;  // OpenAudioOnFirstInput's event watch is installed
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  long events_ = 0;
};

}  // namespace engine::sdl
