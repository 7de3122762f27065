#include "engine/sdl/PictureDecoder.hpp"

#include "engine/sdl/DrawingCache.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PngFile.hpp"

#include <algorithm>
#include <cstring>
#include <set>

namespace engine::sdl {
namespace {

// Width an SVG picture is rasterised at (its height follows its aspect):
// large enough for a full-screen picture.
constexpr int kSvgPixels = 1024;
// The first scene has a dozen pictures, two of them slow (the background and
// an SVG drawing): a few threads decode them side by side.
constexpr unsigned kMostWorkers = 4;

bool EndsWith(const std::string& file, const char* end) {
  const size_t n = std::strlen(end);
  return file.size() > n && file.compare(file.size() - n, n, end) == 0;
}
bool IsSvg(const std::string& file) { return EndsWith(file, ".svg"); }
bool IsPng(const std::string& file) { return EndsWith(file, ".png"); }

}  // namespace

SDL_Surface* DecodePicture(const std::string& file) {
  PendingRaster keep;
  SDL_Surface* s = DecodePicture(file, keep);
  KeepRaster(keep);
  return s;
}

SDL_Surface* DecodePicture(const std::string& file, PendingRaster& keep) {
  // PNG with libpng; SDL_image, loaded on first use, for the rest.
  SDL_Surface* s = nullptr;
  if (IsSvg(file)) {
    s = RasteriseDrawing(file, kSvgPixels, &keep);
  } else if (IsPng(file)) {
    s = ReadPngFile(file);
  } else {
    s = LoadWithImageLibrary(file);
  }
  // An opaque picture in 24-bit RGB (the backgrounds) would be converted to
  // 32-bit RGB888 - the first format without alpha both renderers list -
  // while its texture is made, on the main thread: done here, it is the same
  // conversion to the same texture format, so the same pixels. Pictures with
  // alpha or a palette are left as they are: their format picks the path
  // the renderer blends them with.
  const bool opaqueRgb = s && s->format->BytesPerPixel == 3 && s->format->Amask == 0 && !SDL_HasColorKey(s);
  if (opaqueRgb) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    if (converted) {
      SDL_FreeSurface(s);
      s = converted;
    }
  }
  return s;
}

PicturePrefetch::~PicturePrefetch() {
  Join();
  for (auto& [file, surface] : decoded_) {
    if (surface) SDL_FreeSurface(surface);
  }
}

void PicturePrefetch::Start(const std::vector<std::string>& files) {
  Join();
  const std::set<std::string> wanted(files.begin(), files.end());
  // What an earlier batch decoded and nobody took is kept if wanted again,
  // else freed (it was not drawn after all).
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    if (it->second && wanted.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second) SDL_FreeSurface(it->second);
    listed_.erase(it->first);
    it = decoded_.erase(it);
  }
  files_.clear();
  for (const auto& f : wanted) {
    if (!decoded_.count(f)) files_.push_back(f);
  }
  for (const auto& f : files_) listed_.insert(f);
  next_ = 0;
  auto work = [](void* self) {
    static_cast<PicturePrefetch*>(self)->Work();
    return 0;
  };
  if (threads_) workers_.Start(work, this, files_.size(), kMostWorkers, "picture decoder");
  // Without threads (the browser build) the caller decodes the batch with
  // DecodeNext between frames, and Take decodes what is not done yet.
}

bool PicturePrefetch::Pending(const std::string& file) {
  if (!listed_.count(file)) return false;
  std::lock_guard lock(mutex_);
  auto it = decoded_.find(file);
  return it == decoded_.end() || it->second != nullptr;
}

bool PicturePrefetch::DecodeNext() {
  for (size_t i = next_++; i < files_.size(); i = next_++) {
    // Taken (and so decoded) already.
    if (!listed_.count(files_[i])) continue;
    SDL_Surface* s = DecodePicture(files_[i]);
    std::lock_guard lock(mutex_);
    decoded_[files_[i]] = s;
    done_.notify_all();
    return true;
  }
  return false;
}

void PicturePrefetch::Work() {
  for (size_t i = next_++; i < files_.size(); i = next_++) {
    PendingRaster keep;
    SDL_Surface* s = DecodePicture(files_[i], keep);
    {
      std::lock_guard lock(mutex_);
      decoded_[files_[i]] = s;
      done_.notify_all();
    }
    // A first rasterised drawing is written to the cache once it is handed on.
    KeepRaster(keep);
  }
}

SDL_Surface* PicturePrefetch::Take(const std::string& file) {
  if (!listed_.count(file)) return nullptr;
  std::unique_lock lock(mutex_);
  if (workers_.None() && !decoded_.count(file)) {
    // No thread to wait for: decoded here, and DecodeNext skips it.
    listed_.erase(file);
    lock.unlock();
    return DecodePicture(file);
  }
  done_.wait(lock, [&] { return decoded_.count(file) > 0; });
  SDL_Surface* s = decoded_[file];
  decoded_.erase(file);
  listed_.erase(file);  // taken: a later Take gives nullptr
  return s;
}

void PicturePrefetch::Join() { workers_.Join(); }

}  // namespace engine::sdl
