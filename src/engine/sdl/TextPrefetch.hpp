#pragma once
// The first scene's labels laid out and rendered on a worker thread while
// the main thread makes the window and the renderer (a hundred ms and more
// with GL): the first frame then only makes their textures. The worker opens
// fonts of its own and hands them over once it is done, so every size is
// opened once.

#include <SDL.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Widget.hpp"
#include "engine/sdl/TextRender.hpp"

namespace engine::sdl {

/// A label to lay out, with the rect it will be drawn in (as TextCache::Get takes it).
struct TextJob {
  TextComponent text;
  float pixelScale = 1, widthPx = 0, heightPx = 0;
};

/// The labels a tree would draw (active, not faded out) with the canvas at
/// `pixelScale` pixels per layout unit, in drawing order.
void CollectTextJobs(const Widget& root, float pixelScale, std::vector<TextJob>& jobs);

class TextPrefetch {
 public:
  /// `threads` false: no worker, the caller renders with RenderNext (as in
  /// a build without threads, where starting one fails).
  explicit TextPrefetch(bool threads = true) : threads_(threads) {}
  ~TextPrefetch();
  TextPrefetch(const TextPrefetch&) = delete;
  TextPrefetch& operator=(const TextPrefetch&) = delete;

  /// Starts rendering `jobs` (equal labels once) on a worker with fonts of
  /// its own, of the files `fonts` names (an earlier batch is finished into
  /// `fonts` first). Without threads (the browser) the caller renders them
  /// with RenderNext, one between two frames.
  void Start(std::vector<TextJob> jobs, FontSet& fonts);
  /// Without a worker: renders the next label of the batch on the calling
  /// thread with `fonts`; false when none is left (or a worker has them).
  bool RenderNext(FontSet& fonts);
  /// Whether the worker may still be using SDL_ttf.
  bool Running() const { return worker_ != nullptr; }
  /// The rendered label of `key` (TextKey), waiting for it if needed: the
  /// caller owns its surfaces. False for a label not prefetched, or taken.
  bool Take(const std::string& key, RenderedText& out);
  /// Waits for the worker, gives its fonts to `fonts`, and frees what
  /// nobody took. After it, SDL_ttf is the caller's alone.
  void Finish(FontSet& fonts);

 private:
  void Work();

  std::vector<std::pair<std::string, TextJob>> jobs_;  // key and label, read by the worker
  std::set<std::string> listed_;                        // keys Take may wait for (main thread)
  FontSet workerFonts_;                                 // the worker's until it is joined
  std::mutex mutex_;
  std::condition_variable done_;
  struct Done {
    bool ok = false;  // false: no font; the main thread tries itself
    RenderedText text;
  };
  std::map<std::string, Done> rendered_;  // under mutex_
  SDL_Thread* worker_ = nullptr;
  size_t next_ = 0;  // without a worker: the next job RenderNext renders
  bool threads_ = true;
};

}  // namespace engine::sdl
