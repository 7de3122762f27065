#pragma once
// Picture files decoded to surfaces ready to become textures, and a few
// worker threads that decode the first scene's pictures while the main
// thread creates the renderer (tens of ms with GL): the first frame then only
// uploads them. Textures themselves are made on the main thread, as SDL asks.

#include <SDL.h>

#include "engine/sdl/WorkerThreads.hpp"

#include "engine/sdl/DrawingCache.hpp"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine::sdl {

/// Decodes a PNG (or JPEG), or rasterises an SVG drawing, to a surface that
/// becomes a texture without conversion; nullptr when it cannot (the reason
/// in SDL_GetError, on the calling thread). Safe on any thread.
SDL_Surface* DecodePicture(const std::string& file);
/// The same, leaving a drawing's new raster for the caller to keep later.
SDL_Surface* DecodePicture(const std::string& file, PendingRaster& keep);

class PicturePrefetch {
 public:
  /// `threads` false: no workers, the caller decodes with DecodeNext (as in
  /// a build without threads, where starting them fails).
  explicit PicturePrefetch(bool threads = true) : threads_(threads) {}
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  /// Starts decoding `files` (duplicates are decoded once) on worker threads;
  /// what an earlier batch decoded and nobody took is freed.
  void Start(const std::vector<std::string>& files);
  /// The decoded surface of a prefetched file, waiting for it if needed; the
  /// caller owns it. nullptr for a file not prefetched, already taken, or
  /// that failed (the caller then decodes it itself and reports why).
  SDL_Surface* Take(const std::string& file);
  /// Whether a file is being decoded, or decoded and not yet taken.
  bool Pending(const std::string& file);
  /// Decodes the next file of the batch no thread has started on, on the
  /// calling thread; false when there is none. Without threads (the browser)
  /// this is how a batch is decoded: one picture between two frames.
  bool DecodeNext();

 private:
  void Work();
  void Join();

  std::vector<std::string> files_;  // this batch, for the workers
  std::set<std::string> listed_;     // what Take may wait for: this batch and what is kept of the last
  std::atomic<size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable done_;
  std::map<std::string, SDL_Surface*> decoded_;  // under mutex_; nullptr: failed
  WorkerThreads workers_;
  bool threads_ = true;
};

}  // namespace engine::sdl
