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

}  // namespace engine::sdl
