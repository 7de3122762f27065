#include "engine/sdl/DrawingCache.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sdl/FileBytes.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PngFile.hpp"

namespace engine::sdl {
namespace {

// Raised when what is kept changes meaning (a new rasteriser, another format).
constexpr int kCacheFormat = 1;

std::mutex& Guard() {
  static std::mutex m;
  return m;
}

std::string& ChosenDir() {
  static std::string dir = [] {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Relative values are ignored, by the XDG base directory rules.
    if (cache && cache[0] == '/') return std::string(cache) + "/kidwords/drawings";
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.cache/kidwords/drawings" : std::string();
  }();
  return dir;
}

// FNV-1a, 64 bits: stable from run to run and build to build (std::hash is not).
uint64_t Fingerprint(const std::vector<uint8_t>& bytes, int width) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  };
  for (uint8_t b : bytes) mix(b);
  for (int v : {width, kCacheFormat}) {
    for (int i = 0; i < 4; ++i) mix(static_cast<uint8_t>(v >> (8 * i)));
  }
  return h;
}

// Written under a name of its own and then renamed: a reader never sees half
// a file, and two processes keeping the same drawing do not mix their bytes.
void Keep(SDL_Surface* raster, const std::string& file) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string temp = file + ".part-" + std::to_string(::getpid()) + "-" +
                           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::string error;
  if (WritePngFile(raster, temp, error, 1) && std::rename(temp.c_str(), file.c_str()) == 0) return;
  std::remove(temp.c_str());  // a cache that cannot be written only costs time
}

}  // namespace

std::string DrawingCacheDir() {
  std::lock_guard lock(Guard());
  return ChosenDir();
}

void SetDrawingCacheDirForTesting(const std::string& dir) {
  std::lock_guard lock(Guard());
  ChosenDir() = dir;
}

SDL_Surface* RasteriseDrawing(const std::string& file, int width, PendingRaster* later) {
  // Read once: the bytes name the raster and are rasterised on a miss.
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return nullptr;
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory for the page: nothing to keep.
  return LoadSvg(bytes.data(), bytes.size(), width);
#endif
  const std::string dir = DrawingCacheDir();
  if (dir.empty()) return LoadSvg(bytes.data(), bytes.size(), width);
  char name[40];
  std::snprintf(name, sizeof name, "/%016llx.png", static_cast<unsigned long long>(Fingerprint(bytes, width)));
  const std::string kept = dir + name;
  // A kept raster that does not read back (cut short, damaged) is made again.
  if (SDL_Surface* s = ReadPngFile(kept)) {
    if (s->format->format == SDL_PIXELFORMAT_RGBA32 && s->w == width) return s;
    SDL_FreeSurface(s);
  }
  SDL_Surface* raster = LoadSvg(bytes.data(), bytes.size(), width);
  if (!raster || raster->format->format != SDL_PIXELFORMAT_RGBA32) return raster;
  if (!later) {
    Keep(raster, kept);
  } else if ((later->copy = SDL_DuplicateSurface(raster))) {
    later->file = kept;
  }
  return raster;
}

void KeepRaster(PendingRaster& pending) {
  if (!pending.copy) return;
  Keep(pending.copy, pending.file);
  SDL_FreeSurface(pending.copy);
  pending = PendingRaster{};
}

}  // namespace engine::sdl
