#pragma once
// SVG drawings (the avatars) rasterised once for each size they are drawn
// at and kept as PNG files in the user's cache folder: rasterising needs
// SDL_image with its dozen libraries (and tens of ms for a large raster),
// while reading the PNG back needs only libpng. The file is named after the
// drawing's bytes, the size asked for and the SDL_image version that
// rasterised it, the size written out in the name too
// ("<hash>-56x56.png"), so a changed drawing, another size or a new SDL_image
// rasterises it again; a note beside the rasters says which SDL_image that
// was, so that a start that finds its rasters need not load SDL_image to ask.

#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine::sdl {

/// A raster to be written to the cache once the picture has been handed on.
struct PendingRaster {
  SDL_Surface* copy = nullptr;
  std::string file;
};

/// The drawing in `file` rasterised `width` pixels wide (with a `height`:
/// as large as fits in `width` x `height`, its aspect kept), from the cache
/// when it is there, else by SDL_image (and then kept: at once, or with
/// `later` left for KeepRaster, so that writing it does not delay the
/// picture). nullptr when it cannot be rasterised, the reason in
/// SDL_GetError. Safe on any thread.
SDL_Surface* RasteriseDrawing(const std::string& file, int width, int height = 0, PendingRaster* later = nullptr);
/// Writes a raster RasteriseDrawing left (nothing when there is none).
void KeepRaster(PendingRaster& pending);

/// The folder the rasters are kept in: $XDG_CACHE_HOME/kidwords/drawings,
/// else ~/.cache/kidwords/drawings; "" keeps none.
std::string DrawingCacheDir();
/// Uses `dir` from now on ("": keep none). Tests.
void SetDrawingCacheDirForTesting(const std::string& dir);

/// What the rasters in the folder may take together. One set of the
/// avatars at the largest size drawn takes well under it, so a window that
/// rests at a few sizes keeps all of them.
constexpr uintmax_t kDrawingCacheBudget = 8u << 20;
/// Uses `bytes` as the budget from now on. Tests.
void SetDrawingCacheBudgetForTesting(uintmax_t bytes);

/// Brings the rasters in `dir` within `budgetBytes` by removing the least
/// recently written first, never `justWritten`; write temporaries left by a
/// crash go once they are an hour old. Files not named as a raster or
/// temporary of ours (the rasteriser note among them) are never touched.
/// Done after every raster kept.
void TrimDrawingCache(const std::string& dir, const std::string& justWritten, uintmax_t budgetBytes);

}  // namespace engine::sdl
