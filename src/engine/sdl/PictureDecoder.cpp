#include "engine/sdl/PictureDecoder.hpp"

#include "engine/sdl/DrawingCache.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PngFile.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace engine::sdl {
namespace {

// Width an SVG picture is rasterised at when no size is asked for (its
// height follows its aspect): large enough for a full-screen picture.
constexpr int kSvgPixels = 1024;
// The largest box a drawing is rasterised for, a side: a 4K screen's width.
constexpr int kMostDrawingPixels = 4096;
// The first scene has a dozen pictures, two of them slow (the background and
// an SVG drawing): a few threads decode them side by side.
constexpr unsigned kMostWorkers = 4;
// Without threads a picture is converted to its texture's format this many
// pixels a call (2-3 ms in a phone's browser): a 1080 x 1920 background in
// eight calls, which the browser's start runs a few to a task.
constexpr long kConvertedPixelsACall = 1 << 18;

bool EndsWith(const std::string& file, const char* end) {
  const size_t n = std::strlen(end);
  return file.size() > n && file.compare(file.size() - n, n, end) == 0;
}
bool IsPng(const std::string& file) { return EndsWith(file, ".png"); }

// The box of a drawing's name ("file.svg#56x56"); false for a plain file.
bool SplitName(const std::string& name, std::string& file, int& w, int& h) {
  const size_t hash = name.rfind('#');
  if (hash == std::string::npos || !IsDrawing(name.substr(0, hash))) return false;
  unsigned bw = 0, bh = 0;
  char end = 0;
  if (std::sscanf(name.c_str() + hash + 1, "%ux%u%c", &bw, &bh, &end) != 2 || bw == 0 || bh == 0 ||
      bw > kMostDrawingPixels || bh > kMostDrawingPixels) {
    return false;
  }
  file = name.substr(0, hash);
  w = static_cast<int>(bw);
  h = static_cast<int>(bh);
  return true;
}

}  // namespace

bool IsDrawing(const std::string& file) { return EndsWith(file, ".svg"); }

std::string DrawnAt(const std::string& file, int w, int h) {
  if (!IsDrawing(file) || w <= 0 || h <= 0) return file;
  w = std::min(w, kMostDrawingPixels);
  h = std::min(h, kMostDrawingPixels);
  return file + '#' + std::to_string(w) + 'x' + std::to_string(h);
}

std::string FileOf(const std::string& name) {
  std::string file;
  int w = 0, h = 0;
  return SplitName(name, file, w, h) ? file : name;
}

SDL_Surface* DecodePicture(const std::string& file) {
  PendingRaster keep;
  SDL_Surface* s = DecodePicture(file, keep);
  KeepRaster(keep);
  return s;
}

SDL_Surface* DecodePicture(const std::string& file, PendingRaster& keep) {
  return ToTextureFormat(DecodeAsStored(file, keep));
}

SDL_Surface* DecodeAsStored(const std::string& file, PendingRaster& keep) {
  // PNG with libpng; SDL_image, loaded on first use, for the rest.
  std::string drawing;
  int w = 0, h = 0;
  if (SplitName(file, drawing, w, h)) return RasteriseDrawing(drawing, w, h, &keep);
  if (IsDrawing(file)) return RasteriseDrawing(file, kSvgPixels, 0, &keep);
  if (IsPng(file)) return ReadPngFile(file);
  return LoadWithImageLibrary(file);
}

bool NeedsTextureFormat(SDL_Surface* s) {
  return s && s->format->BytesPerPixel == 3 && s->format->Amask == 0 && !SDL_HasColorKey(s);
}

namespace {

// The format ToTextureFormat converts to (see there).
constexpr Uint32 kOpaqueTextureFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

SDL_Surface* ToTextureFormat(SDL_Surface* s) {
  // An opaque picture in 24-bit RGB (the backgrounds) would be converted to
  // 32-bit RGB888 - the first format without alpha both renderers list -
  // while its texture is made, on the main thread: done here, it is the same
  // conversion to the same texture format, so the same pixels. Pictures with
  // alpha or a palette are left as they are: their format picks the path
  // the renderer blends them with.
  if (!NeedsTextureFormat(s)) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, kOpaqueTextureFormat, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

PicturePrefetch::~PicturePrefetch() {
  Join();
  for (auto& [file, surface] : decoded_) {
    if (surface) SDL_FreeSurface(surface);
  }
  if (unconverted_) SDL_FreeSurface(unconverted_);
  if (converted_) SDL_FreeSurface(converted_);
}

void PicturePrefetch::ConvertBand(bool all) {
  if (unconvertedFile_.empty()) return;
  SDL_Surface* src = unconverted_;
  // The same conversion as ToTextureFormat's, row for row: the same pixels.
  if (!converted_) converted_ = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, kOpaqueTextureFormat);
  bool failed = !converted_;
  if (!failed) {
    const int band = all ? src->h : static_cast<int>(std::max(1L, kConvertedPixelsACall / std::max(src->w, 1)));
    const int rows = std::min(band, src->h - convertedRows_);
    failed = SDL_ConvertPixels(src->w, rows, src->format->format,
                               static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(convertedRows_) * src->pitch,
                               src->pitch, kOpaqueTextureFormat,
                               static_cast<uint8_t*>(converted_->pixels) +
                                   static_cast<size_t>(convertedRows_) * converted_->pitch,
                               converted_->pitch) != 0;
    convertedRows_ += rows;
  }
  if (!failed && convertedRows_ < src->h) return;
  // Done; or, when it cannot be converted here, handed on as it is (making
  // its texture converts it then).
  SDL_Surface* s = src;
  if (failed) {
    if (converted_) SDL_FreeSurface(converted_);
  } else {
    SDL_FreeSurface(src);
    s = converted_;
  }
  std::lock_guard lock(mutex_);
  decoded_[unconvertedFile_] = s;
  ++held_;
  unconverted_ = converted_ = nullptr;
  convertedRows_ = 0;
  unconvertedFile_.clear();
  done_.notify_all();
}

void PicturePrefetch::Start(const std::vector<std::string>& files, size_t ahead) {
  Join();
  FinishConversion();
  const std::set<std::string> wanted(files.begin(), files.end());
  // What an earlier batch decoded and nobody took is kept if wanted again,
  // else freed (it was not drawn after all).
  listed_.clear();
  for (auto it = decoded_.begin(); it != decoded_.end();) {
    if (it->second && wanted.count(it->first)) {
      listed_.insert(it->first);
      ++it;
      continue;
    }
    if (it->second) {
      SDL_FreeSurface(it->second);
      --held_;
    }
    it = decoded_.erase(it);
  }
  files_.clear();
  begun_.clear();
  // In the order given (the order they are drawn in), each once.
  for (const auto& f : files) {
    if (listed_.insert(f).second) files_.push_back(f);
  }
  next_ = 0;
  ahead_ = ahead;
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

size_t PicturePrefetch::Held() {
  std::lock_guard lock(mutex_);
  return held_;
}

std::string PicturePrefetch::BeginNext() {
  while (next_ < files_.size() && begun_.count(files_[next_])) ++next_;
  if (next_ >= files_.size()) return "";
  begun_.insert(files_[next_]);
  return files_[next_++];
}

bool PicturePrefetch::DecodeNext() {
  // The conversion of the picture decoded by a call before comes in steps of
  // their own: a 1080 x 1920 background takes about as long to convert as to
  // decode, and each band stays a short task in a browser.
  if (!unconvertedFile_.empty()) {
    ConvertBand(false);
    return true;
  }
  std::string file;
  {
    std::lock_guard lock(mutex_);
    file = BeginNext();
    if (file.empty()) return false;
  }
  PendingRaster keep;
  SDL_Surface* s = DecodeAsStored(file, keep);
  KeepRaster(keep);
  if (NeedsTextureFormat(s)) {
    unconverted_ = s;
    unconvertedFile_ = file;
    return true;
  }
  std::lock_guard lock(mutex_);
  decoded_[file] = s;
  if (s) ++held_;
  done_.notify_all();
  return true;
}

void PicturePrefetch::Work() {
  for (;;) {
    std::string file;
    {
      std::unique_lock lock(mutex_);
      // Held back while as many pictures as allowed wait to be taken.
      room_.wait(lock, [&] { return stopping_ || ahead_ == 0 || held_ < ahead_; });
      if (stopping_) return;
      file = BeginNext();
      if (file.empty()) return;
      ++held_;
    }
    PendingRaster keep;
    SDL_Surface* s = DecodePicture(file, keep);
    {
      std::lock_guard lock(mutex_);
      decoded_[file] = s;
      if (!s) {
        --held_;
        room_.notify_one();
      }
      done_.notify_all();
    }
    // A first rasterised drawing is written to the cache once it is handed on.
    KeepRaster(keep);
  }
}

SDL_Surface* PicturePrefetch::Take(const std::string& file) {
  if (!listed_.count(file)) return nullptr;
  if (file == unconvertedFile_) FinishConversion();
  std::unique_lock lock(mutex_);
  listed_.erase(file);  // taken: a later Take gives nullptr
  if (!decoded_.count(file) && !begun_.count(file)) {
    // No thread has begun it (there are none, or they are held back): it is
    // decoded here, and no worker will.
    begun_.insert(file);
    lock.unlock();
    return DecodePicture(file);
  }
  done_.wait(lock, [&] { return decoded_.count(file) > 0; });
  SDL_Surface* s = decoded_[file];
  decoded_.erase(file);
  if (s) {
    --held_;
    room_.notify_one();
  }
  return s;
}

void PicturePrefetch::Join() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  workers_.Join();
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

}  // namespace engine::sdl
