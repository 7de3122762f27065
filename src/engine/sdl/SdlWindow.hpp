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

#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/PointerInput.hpp"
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

  /// Opens SDL, the window, the renderer, sound (or the silent recording
  /// device when there is no output) and the platform. False with a reason.
  bool Open(const std::string& assetsRoot, std::string& error);
  /// Open in steps, for a quick first frame: SDL's video, fonts, sound and
  /// the platform (the first scene can then be built); the window, while
  /// worker threads decode the pictures the active scene shows; the renderer.
  bool OpenServices(const std::string& assetsRoot, std::string& error);
  bool OpenWindow(std::string& error);
  bool OpenRenderer(std::string& error);
  /// Without threads (the browser), the first frame made ready in small
  /// steps: PrefetchForOutput lists the active scene's pictures and labels
  /// for the renderer's output (a phone's pixels, not the default window),
  /// then each PrepareNext decodes a picture or renders a label; false when
  /// all are done.
  void PrefetchForOutput();
  bool PrepareNext();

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
  PointerInput pointer_;
  std::shared_ptr<Toast> toast_ = std::make_shared<Toast>();
  bool audioOpen_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  long events_ = 0;
};

}  // namespace engine::sdl
