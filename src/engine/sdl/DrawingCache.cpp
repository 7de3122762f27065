#include "engine/sdl/DrawingCache.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdl/FileBytes.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PngFile.hpp"

namespace engine::sdl {
namespace {

// Raised when what is kept changes meaning (another format). The SDL_image
// that rasterised a drawing is part of its name as well: another version
// may draw it otherwise. 2: rasters of any size, the size in the name.
constexpr int kCacheFormat = 2;

// Beside the rasters: which SDL_image made them, and its library file.
constexpr const char* kRasteriserNote = "/rasteriser";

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

// The folder whose note this process has written ("" none yet).
std::string& NotedDir() {
  static std::string dir;
  return dir;
}

// FNV-1a, 64 bits: stable from run to run and build to build (std::hash is not).
uint64_t Fingerprint(const std::vector<uint8_t>& bytes, int width, int height, const SDL_version& rasteriser) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  };
  for (uint8_t b : bytes) mix(b);
  for (int v : {width, height, kCacheFormat, int{rasteriser.major}, int{rasteriser.minor}, int{rasteriser.patch}}) {
    for (int i = 0; i < 4; ++i) mix(static_cast<uint8_t>(v >> (8 * i)));
  }
  return h;
}

// A file as it is on the disk now: a package upgrade puts a new file in the
// library's place, so another identity means perhaps another SDL_image.
struct FileIdentity {
  uintmax_t device = 0, inode = 0, size = 0;
  intmax_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& file) {
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uintmax_t>(st.st_dev), static_cast<uintmax_t>(st.st_ino),
                      static_cast<uintmax_t>(st.st_size),
                      static_cast<intmax_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct RasteriserNote {
  SDL_version version{};
  std::string library;
  FileIdentity identity;
};

// One line: "major minor patch device inode size mtime-ns library-path".
std::optional<RasteriserNote> ReadNote(const std::string& dir) {
  std::ifstream in(dir + kRasteriserNote);
  unsigned major = 0, minor = 0, patch = 0;
  RasteriserNote note;
  if (!(in >> major >> minor >> patch >> note.identity.device >> note.identity.inode >> note.identity.size >>
        note.identity.modifiedNs) ||
      major > 255 || minor > 255 || patch > 255) {
    return std::nullopt;
  }
  in >> std::ws;
  std::getline(in, note.library);
  if (note.library.empty()) return std::nullopt;
  note.version = SDL_version{static_cast<Uint8>(major), static_cast<Uint8>(minor), static_cast<Uint8>(patch)};
  return note;
}

// A name beside `file` of this process and thread alone, to write under and
// rename: a reader never sees half a file, and two writers do not mix bytes.
std::string PartName(const std::string& file) {
  return file + ".part-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
}

// After a raster is kept: the note names the SDL_image that made it, once a
// process (it is loaded: it has just rasterised).
void NoteRasteriser(const std::string& dir) {
  {
    std::lock_guard lock(Guard());
    if (NotedDir() == dir) return;
  }
  const auto build = ImageLibraryInUse(false);
  const auto identity = build ? IdentityOf(build->file) : std::nullopt;
  if (!identity) return;  // without a file to watch, every start asks the library itself
  const std::string file = dir + kRasteriserNote;
  const std::string part = PartName(file);
  {
    std::ofstream out(part, std::ios::trunc);
    out << unsigned{build->version.major} << ' ' << unsigned{build->version.minor} << ' '
        << unsigned{build->version.patch} << ' ' << identity->device << ' ' << identity->inode << ' ' << identity->size
        << ' ' << identity->modifiedNs << ' ' << build->file << '\n';
    if (!out.flush()) {
      std::remove(part.c_str());
      return;
    }
  }
  if (std::rename(part.c_str(), file.c_str()) != 0) {
    std::remove(part.c_str());
    return;
  }
  std::lock_guard lock(Guard());
  NotedDir() = dir;
}

// The SDL_image the rasters are named after. Loading it costs a start what
// the cache saves (milliseconds, and the loader's lock that the renderer
// wants), so while the library file in the note is the same file, the note
// is believed. Else the library is loaded and asked. Without it, no raster
// can be made again: those the last one made still stand.
std::optional<SDL_version> Rasteriser(const std::string& dir) {
  if (const auto build = ImageLibraryInUse(false)) return build->version;
  const auto note = ReadNote(dir);
  if (note && IdentityOf(note->library) == note->identity) return note->version;
  if (const auto build = ImageLibraryInUse(true)) return build->version;
  if (note) return note->version;
  return std::nullopt;
}

bool AllDigits(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<16 hex digits>-<width>.png" or "<16 hex digits>-<width>x<height>.png",
// the names RasteriseDrawing gives (the width-only ones are also those of
// earlier versions, always 1024 wide).
bool IsRasterName(std::string_view name) {
  constexpr std::string_view kPng = ".png";
  if (name.size() < 16 + 1 + 1 + kPng.size() || !name.ends_with(kPng)) return false;
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  if (!std::all_of(name.begin(), name.begin() + 16, hex) || name[16] != '-') return false;
  const std::string_view size = name.substr(17, name.size() - 17 - kPng.size());
  const size_t x = size.find('x');
  if (x == std::string_view::npos) return AllDigits(size);
  return AllDigits(size.substr(0, x)) && AllDigits(size.substr(x + 1));
}

// "<raster or note name>.part-<pid>-<thread>": what a write cut short by a
// crash leaves (PartName).
bool IsPartName(std::string_view name) {
  const size_t at = name.rfind(".part-");
  if (at == std::string_view::npos) return false;
  const std::string_view of = name.substr(0, at);
  if (of != std::string_view(kRasteriserNote + 1) && !IsRasterName(of)) return false;
  const std::string_view ids = name.substr(at + 6);
  const size_t dash = ids.find('-');
  return dash != std::string_view::npos && AllDigits(ids.substr(0, dash)) && AllDigits(ids.substr(dash + 1));
}

// A write under way lasts milliseconds; one older than this was cut short.
constexpr auto kStalePart = std::chrono::hours(1);

uintmax_t& BudgetSetting() {
  static uintmax_t budget = kDrawingCacheBudget;
  return budget;
}

uintmax_t DrawingCacheBudget() {
  std::lock_guard lock(Guard());
  return BudgetSetting();
}

void Keep(SDL_Surface* raster, const std::string& file) {
  std::error_code ec;
  const std::string dir = std::filesystem::path(file).parent_path().string();
  std::filesystem::create_directories(dir, ec);
  const std::string temp = PartName(file);
  std::string error;
  if (WritePngFile(raster, temp, error, 1) && std::rename(temp.c_str(), file.c_str()) == 0) {
    NoteRasteriser(dir);
    // Only a miss writes, and it has just paid for a rasterisation: one scan
    // of the folder more is nothing beside it.
    TrimDrawingCache(dir, file, DrawingCacheBudget());
    return;
  }
  std::remove(temp.c_str());  // a cache that cannot be written only costs time
}

// Whether a raster read back is what SDL_image makes for this size: as wide
// as asked, or with a height, as large as fits (one side touching the box).
bool HasSizeAskedFor(const SDL_Surface* s, int width, int height) {
  if (height <= 0) return s->w == width;
  return s->w <= width && s->h <= height && (s->w == width || s->h == height);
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

void SetDrawingCacheBudgetForTesting(uintmax_t bytes) {
  std::lock_guard lock(Guard());
  BudgetSetting() = bytes;
}

void TrimDrawingCache(const std::string& dir, const std::string& justWritten, uintmax_t budgetBytes) {
  namespace fs = std::filesystem;
  struct Raster {
    std::string path;
    intmax_t writtenNs = 0;
    uintmax_t size = 0;
  };
  std::vector<Raster> rasters;
  uintmax_t total = 0;
  const intmax_t staleNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(
          (std::chrono::system_clock::now() - kStalePart).time_since_epoch())
          .count();
  const fs::path keep = fs::path(justWritten).lexically_normal();
  std::error_code ec;
  // A folder that cannot be read, or a file gone meanwhile (another instance
  // trimming too), only leaves more on the disk than the budget for a while.
  fs::directory_iterator it(dir, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().string();
    const std::string name = it->path().filename().string();
    const bool raster = IsRasterName(name);
    if (!raster && !IsPartName(name)) continue;  // not ours: left alone
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const intmax_t writtenNs = static_cast<intmax_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (!raster) {
      if (writtenNs < staleNs) std::remove(path.c_str());
      continue;
    }
    total += static_cast<uintmax_t>(st.st_size);
    if (it->path().lexically_normal() != keep) rasters.push_back({path, writtenNs, static_cast<uintmax_t>(st.st_size)});
  }
  if (total <= budgetBytes) return;
  std::sort(rasters.begin(), rasters.end(), [](const Raster& a, const Raster& b) {
    return a.writtenNs != b.writtenNs ? a.writtenNs < b.writtenNs : a.path < b.path;
  });
  for (const Raster& r : rasters) {
    if (total <= budgetBytes) break;
    // Removed here or by another instance: either way no longer on the disk.
    if (std::remove(r.path.c_str()) == 0 || errno == ENOENT) total -= r.size;
  }
}

SDL_Surface* RasteriseDrawing(const std::string& file, int width, int height, PendingRaster* later) {
  // Read once: the bytes name the raster and are rasterised on a miss.
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return nullptr;
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory for the page: nothing to keep.
  return LoadSvg(bytes.data(), bytes.size(), width, height);
#endif
  const std::string dir = DrawingCacheDir();
  const std::optional<SDL_version> rasteriser = dir.empty() ? std::nullopt : Rasteriser(dir);
  if (!rasteriser) return LoadSvg(bytes.data(), bytes.size(), width, height);
  char name[64];
  const uint64_t hash = Fingerprint(bytes, width, height, *rasteriser);
  if (height > 0) {
    std::snprintf(name, sizeof name, "/%016" PRIx64 "-%dx%d.png", hash, width, height);
  } else {
    std::snprintf(name, sizeof name, "/%016" PRIx64 "-%d.png", hash, width);
  }
  const std::string kept = dir + name;
  // A kept raster that does not read back (cut short, damaged) is made again.
  if (SDL_Surface* s = ReadPngFile(kept)) {
    if (s->format->format == SDL_PIXELFORMAT_RGBA32 && HasSizeAskedFor(s, width, height)) return s;
    SDL_FreeSurface(s);
  }
  SDL_Surface* raster = LoadSvg(bytes.data(), bytes.size(), width, height);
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
