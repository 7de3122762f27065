#pragma once
// PNG files read into SDL surfaces and written from them, with libpng
// itself: SDL_image would bring its TIFF, WebP and JPEG decoders (a dozen
// libraries, milliseconds and megabytes at every start) for pictures that
// are all PNG. The browser build has SDL_image linked in and uses it.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::sdl {

/// Whether `bytes` start with the PNG signature.
bool LooksLikePng(const uint8_t* bytes, size_t size);

/// Decodes a PNG to the surface SDL_image gives for it: 8-bit palette
/// pictures (and greys) as an 8-bit palette surface, with a colour key when
/// exactly one entry is transparent and all others opaque; other palette
/// transparency, grey + alpha and RGBA as 32-bit RGBA; RGB as 24-bit RGB.
/// 16-bit samples keep their high byte; interlaced files are deinterlaced.
/// nullptr for a file that is not a whole PNG, the reason in SDL_GetError.
/// Safe on any thread.
SDL_Surface* ReadPng(const uint8_t* bytes, size_t size);
SDL_Surface* ReadPngFile(const std::string& file);

/// Writes a surface as an 8-bit RGBA PNG (converted from its format), with
/// zlib's compression `level` (0 to 9; -1 its default). False, the reason in
/// `error`, when it cannot.
bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error, int level = -1);

}  // namespace engine::sdl
