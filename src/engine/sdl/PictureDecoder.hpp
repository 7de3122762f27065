#pragma once
// Picture files decoded to surfaces ready to become textures, and a few
// worker threads that decode the first scene's pictures while the main
// thread creates the renderer (tens of ms with GL): the first frame then only
// uploads them. Textures themselves are made on the main thread, as SDL asks.

#include <SDL.h>

#include "engine/sdl/WorkerThreads.hpp"

#include "engine/sdl/DrawingCache.hpp"

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine::sdl {

/// Whether `file` is a drawing (SVG), rasterised at the size it is drawn at.
bool IsDrawing(const std::string& file);
/// The name of a picture drawn to fit `w` x `h` pixels: for a drawing
/// "file#WxH", rasterised to fit that box; a bitmap's is its file, decoded
/// at its own size whatever it is drawn at. Every function here that takes
/// a file takes such a name too.
std::string DrawnAt(const std::string& file, int w, int h);
/// The file a picture's name is of (the name without its box).
std::string FileOf(const std::string& name);

/// Decodes a PNG (or JPEG), or rasterises an SVG drawing (1024 pixels wide,
/// or to fit the box its name gives), to a surface that becomes a texture
/// without conversion; nullptr when it cannot (the reason in SDL_GetError,
/// on the calling thread). Safe on any thread.
SDL_Surface* DecodePicture(const std::string& file);
/// The same, leaving a drawing's new raster for the caller to keep later.
SDL_Surface* DecodePicture(const std::string& file, PendingRaster& keep);
/// DecodePicture in two halves: the picture as its file holds it, then (when
/// NeedsTextureFormat) converted to the format its texture is made in.
SDL_Surface* DecodeAsStored(const std::string& file, PendingRaster& keep);
bool NeedsTextureFormat(SDL_Surface* s);
/// Takes `s` and gives it back converted, or as it is when it needs no conversion.
SDL_Surface* ToTextureFormat(SDL_Surface* s);

class PicturePrefetch {
 public:
  /// `threads` false: no workers, the caller decodes with DecodeNext (as in
  /// a build without threads, where starting them fails).
  explicit PicturePrefetch(bool threads = true) : threads_(threads) {}
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  /// Starts decoding `files` (duplicates are decoded once), in their order,
  /// on worker threads; what an earlier batch decoded and nobody took is
  /// freed. With `ahead` > 0 the workers keep at most that many pictures
  /// decoded (or decoding) and not yet taken: a screen of ten pictures then
  /// holds a few whole pictures at a time, not ten, while the caller makes
  /// textures of them one by one.
  void Start(const std::vector<std::string>& files, size_t ahead = 0);
  /// The decoded surface of a prefetched file, waiting for it if a worker
  /// has begun it, decoding it here if none has; the caller owns it. nullptr
  /// for a file not prefetched, already taken, or that failed (the caller
  /// then decodes it itself and reports why).
  SDL_Surface* Take(const std::string& file);
  /// Whether a file is being decoded, or decoded and not yet taken.
  bool Pending(const std::string& file);
  /// How many pictures are decoding or decoded and not yet taken.
  size_t Held();
  /// Decodes the next file of the batch no thread has started on, on the
  /// calling thread; false when there is none. Without threads (the browser)
  /// this is how a batch is decoded: one picture between two frames, and a
  /// picture that needs converting (an opaque background) converted after
  /// its decode in calls of their own, a band of rows each.
  bool DecodeNext();

 private:
  void Work();
  /// Stops the workers after the pictures they have begun, and waits for them.
  void Join();
  /// The next file no thread has begun, marked begun; "" when none is left.
  std::string BeginNext();
  /// Converts the next band of rows of the picture DecodeNext decoded (all
  /// that are left when `all`), and hands it on as decoded once it is done.
  void ConvertBand(bool all);
  /// The picture DecodeNext decoded, converted whole and handed on.
  void FinishConversion() { ConvertBand(true); }

  std::vector<std::string> files_;  // this batch, for the workers
  std::set<std::string> listed_;     // what Take may give: this batch and what is kept of the last
  std::mutex mutex_;
  std::condition_variable done_;  // a picture was decoded
  std::condition_variable room_;  // a picture was taken, or the workers are to stop
  // Under mutex_:
  size_t next_ = 0;                              // the first file of files_ perhaps not begun
  std::set<std::string> begun_;                  // files of this batch a thread has begun
  std::map<std::string, SDL_Surface*> decoded_;  // nullptr: failed
  size_t held_ = 0;   // pictures decoding on workers, or decoded and not taken
  size_t ahead_ = 0;  // the most of those the workers may hold; 0: no limit
  bool stopping_ = false;
  WorkerThreads workers_;
  bool threads_ = true;
  SDL_Surface* unconverted_ = nullptr;  // DecodeNext's picture awaiting conversion
  SDL_Surface* converted_ = nullptr;    // what its rows are converted into
  int convertedRows_ = 0;
  std::string unconvertedFile_;
};

}  // namespace engine::sdl
