#pragma once
// Labels laid out and rendered on worker threads while the main thread does
// other work: the first scene's while the window and the renderer are made
// (a hundred ms and more with GL), and the labels a frame shows for the first
// time (a new screen's, a new question's) side by side while the frame draws
// its pictures. The workers share the main thread's fonts, which it leaves
// alone until they are done; textures are made on the main thread.

#include <SDL.h>

#include "engine/sdl/WorkerThreads.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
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
  /// `threads` false: no workers, the caller renders with RenderNext (as in
  /// a build without threads, where starting one fails).
  explicit TextPrefetch(bool threads = true) : threads_(threads) {}
  ~TextPrefetch() { Finish(); }
  TextPrefetch(const TextPrefetch&) = delete;
  TextPrefetch& operator=(const TextPrefetch&) = delete;

  /// Starts rendering `jobs` with `fonts` on a few worker threads; labels
  /// already listed (and equal ones) once. What earlier batches rendered is
  /// kept until taken or finished. Without threads (the browser) the caller
  /// renders them with RenderNext, one between two frames.
  void Start(std::vector<TextJob> jobs, FontSet& fonts);
  /// Without workers: renders the next piece of the batch's labels on the
  /// calling thread (TextSteps: a size tried, or a line); false when none is
  /// left (or workers have them). `finished`, if given, is set to the key of
  /// the label this piece completed, else emptied.
  bool RenderNext(FontSet& fonts, std::string* finished = nullptr);
  /// Whether a label (TextKey) is being rendered, or rendered and not taken.
  bool Listed(const std::string& key) const { return listed_.count(key) > 0; }
  /// The rendered label of `key`: the caller owns its surfaces. One no
  /// worker has begun is rendered here and now (a loaded machine may leave
  /// the workers waiting for a processor); one being rendered is waited for,
  /// or, begun by RenderNext, finished here.
  /// False for a label not listed, already taken, or that could not be
  /// rendered.
  bool Take(const std::string& key, RenderedText& out);
  /// Waits for the workers: after it, the fonts are the caller's alone.
  void Wait();
  /// Waits, and frees what nobody took.
  void Finish();

 private:
  void Work();
  void FinishStepping(FontSet& fonts);

  struct Job {
    Job(std::string k, TextJob j) : key(std::move(k)), label(std::move(j)) {}
    std::string key;
    TextJob label;
    std::atomic<bool> claimed{false};  // a thread has begun it
  };
  std::deque<Job> jobs_;                   // this batch, read by the workers
  std::map<std::string, Job*> unclaimed_;  // this batch's jobs by key, for Take (main thread only)
  std::atomic<size_t> next_{0};            // the next job a worker (or RenderNext) looks at
  FontSet* fonts_ = nullptr;
  std::set<std::string> listed_;  // keys Take may wait for (main thread only)
  std::mutex mutex_;
  std::condition_variable done_;
  struct Done {
    bool ok = false;  // false: no font; the main thread tries itself
    RenderedText text;
  };
  std::map<std::string, Done> rendered_;  // under mutex_
  // Without workers: the label RenderNext is part-way through.
  std::string stepping_;
  std::unique_ptr<TextSteps> steps_;
  WorkerThreads workers_;
  bool threads_ = true;
};

}  // namespace engine::sdl
