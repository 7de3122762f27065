// The PNG reader on any bytes a picture file might hold (a damaged word
// picture, a cut-off kept raster). Reading never crashes: it gives nullptr
// with a reason, or a whole surface of a format the renderer takes, whose
// every byte can be read; a small picture written out again reads back to
// the same pixels.
#include <SDL.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.hpp"
#include "engine/sdl/PngFile.hpp"

namespace {

using engine::sdl::ReadPng;

// Every byte of the picture, so that AddressSanitizer sees a short buffer.
unsigned Sum(const SDL_Surface* s) {
  unsigned sum = 0;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  const size_t row = static_cast<size_t>(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    for (size_t x = 0; x < row; ++x) sum += pixels[static_cast<size_t>(y) * s->pitch + x];
  }
  return sum;
}

// The input with every whole chunk's checksum made right: most mutations
// would otherwise only ever meet libpng's checksum test.
std::vector<uint8_t> WithChecksums(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
                            uint32_t{bytes[at + 3]};
    if (length > size - at - 12) break;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, bytes.data() + at + 4, length + 4));
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return bytes;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + static_cast<size_t>(y) * a->pitch,
                    static_cast<const uint8_t*>(b->pixels) + static_cast<size_t>(y) * b->pitch, row) != 0) {
      return false;
    }
  }
  return true;
}

void Check(const uint8_t* data, size_t size) {
  SDL_ClearError();
  SDL_Surface* s = ReadPng(data, size);
  if (!s) {
    FUZZ_CHECK(SDL_GetError()[0] != '\0');
    return;
  }
  FUZZ_CHECK(s->w >= 1 && s->w <= 16384 && s->h >= 1 && s->h <= 16384);
  const Uint32 format = s->format->format;
  FUZZ_CHECK(format == SDL_PIXELFORMAT_INDEX8 || format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32);
  FUZZ_CHECK(s->pitch >= s->w * s->format->BytesPerPixel);
  if (format == SDL_PIXELFORMAT_INDEX8) {
    FUZZ_CHECK(s->format->palette && s->format->palette->ncolors >= 1 && s->format->palette->ncolors <= 256);
  }
  static volatile unsigned sink;
  sink = Sum(s);

  // Written as RGBA and read back: the same pixels as the picture converted.
  if (s->w * s->h <= 4096) {
    static const std::string file = "/tmp/fuzz_png_file-" + std::to_string(::getpid()) + ".png";
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    FUZZ_CHECK(rgba);
    std::string error;
    FUZZ_CHECK(engine::sdl::WritePngFile(s, file, error, 1));
    SDL_Surface* back = engine::sdl::ReadPngFile(file);
    FUZZ_CHECK(back && SamePixels(rgba, back));
    ::unlink(file.c_str());
    SDL_FreeSurface(back);
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size);
  const std::vector<uint8_t> fixed = WithChecksums(data, size);
  Check(fixed.data(), fixed.size());
  return 0;
}
