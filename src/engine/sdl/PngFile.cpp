#include "engine/sdl/PngFile.hpp"

#include "engine/sdl/FileBytes.hpp"

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>

#include <csetjmp>
#include <cstdio>
#endif

namespace engine::sdl {

bool LooksLikePng(const uint8_t* bytes, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

SDL_Surface* ReadPngFile(const std::string& file) {
  std::vector<uint8_t> bytes;
  return ReadFileBytes(file, bytes) ? ReadPng(bytes.data(), bytes.size()) : nullptr;
}

#ifdef __EMSCRIPTEN__

SDL_Surface* ReadPng(const uint8_t* bytes, size_t size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error, int) {
  if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
  error = std::string("cannot write ") + file + ": " + SDL_GetError();
  return false;
}

#else

namespace {

// No picture of the app comes near this; a damaged header asking for more
// is refused before anything is allocated for it.
constexpr png_uint_32 kMostPixelsASide = 16384;
// Deflate gives at most 1032 bytes for one (a 258-byte copy in two bits), so
// a header asking for more pixels than its file could hold is damaged too:
// a hundred bytes must not make us allocate a gigabyte to find that out.
constexpr uint64_t kMostDeflateRatio = 1032;

// libpng reports a fatal error by calling this, which must not return: it
// keeps the message and jumps back to the setjmp of the call in progress.
struct PngError {
  char message[160] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", message ? message : "damaged PNG");
  png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a stray chunk) change nothing drawn.
void OnWarning(png_structp, png_const_charp) {}

// libpng allocates an ancillary chunk (a text, a colour profile) whole, at
// the length its header gives, before reading it. With the whole file at
// hand, a chunk that runs past its end is refused first.
bool ChunksEndInTheFile(const uint8_t* bytes, size_t size) {
  for (size_t at = 8; size - at >= 12;) {
    const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
                            uint32_t{bytes[at + 3]};
    if (length > size - at - 12) return false;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
    at += 12 + size_t{length};
  }
  return false;
}

struct Source {
  const uint8_t* bytes;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  if (length > s->size - s->at) png_error(png, "the file ends early");
  std::memcpy(out, s->bytes + s->at, length);
  s->at += length;
}

struct Decoding {
  size_t fileSize = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  SDL_Surface* surface = nullptr;  // made half-way; freed by the caller on failure
  std::vector<png_bytep>* rows = nullptr;
};

// The libpng calls, in a function of their own with nothing to destroy:
// an error jumps out of libpng straight back to the setjmp here.
bool Decode(Decoding& d) {
  png_structp png = d.png;
  png_infop info = d.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMostPixelsASide, kMostPixelsASide);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  const uint64_t pixelBytes = (uint64_t{width} * png_get_channels(png, info) * static_cast<unsigned>(depth) + 7) / 8 * height;
  if (pixelBytes / kMostDeflateRatio > d.fileSize) png_error(png, "the picture is larger than its file can hold");

  // Samples of 16 bits keep their high byte; those of 1, 2 and 4 bits get a
  // byte each; greys are scaled up to 0..255.
  png_set_strip_16(png);
  png_set_interlace_handling(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand(png);

  // A palette with a single transparent entry, all others opaque, stays a
  // palette with that entry as its colour key; any other transparency
  // becomes an alpha channel. A single transparent colour of an RGB picture
  // is its colour key.
  int colorKey = -1;
  png_color_16p keyColor = nullptr;
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_bytep alphas = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &alphas, &count, &keyColor);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      int transparent = -1;
      int i = 0;
      for (; i < count; ++i) {
        if (alphas[i] == 0 && transparent < 0) {
          transparent = i;
        } else if (alphas[i] != 255) {
          break;
        }
      }
      if (i == count) {
        colorKey = transparent;
      } else {
        png_set_expand(png);
      }
    } else {
      colorKey = 0;  // the colour is mapped once the surface exists
    }
  }
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);

  const int channels = png_get_channels(png, info);
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (channels >= 3) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    r = 0x000000FF;
    g = 0x0000FF00;
    b = 0x00FF0000;
    a = channels == 4 ? 0xFF000000 : 0;
#else
    const int shift = channels == 4 ? 0 : 8;
    r = 0xFF000000 >> shift;
    g = 0x00FF0000 >> shift;
    b = 0x0000FF00 >> shift;
    a = channels == 4 ? 0x000000FF : 0;
#endif
  }
  d.surface = SDL_CreateRGBSurface(0, static_cast<int>(width), static_cast<int>(height), depth * channels, r, g, b, a);
  if (!d.surface) png_error(png, SDL_GetError());
  if (colorKey >= 0) {
    if (colorType != PNG_COLOR_TYPE_PALETTE && keyColor) {
      colorKey = static_cast<int>(SDL_MapRGB(d.surface->format, static_cast<Uint8>(keyColor->red),
                                             static_cast<Uint8>(keyColor->green), static_cast<Uint8>(keyColor->blue)));
    }
    SDL_SetColorKey(d.surface, SDL_TRUE, static_cast<Uint32>(colorKey));
  }
  d.rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    (*d.rows)[y] = static_cast<png_bytep>(d.surface->pixels) + static_cast<size_t>(y) * d.surface->pitch;
  }
  png_read_image(png, d.rows->data());
  png_read_end(png, nullptr);

  if (SDL_Palette* palette = d.surface->format->palette) {
    if (colorType == PNG_COLOR_TYPE_GRAY) {
      palette->ncolors = 256;
      for (int i = 0; i < 256; ++i) {
        palette->colors[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
      }
    } else {
      png_colorp colors = nullptr;
      int count = 0;
      if (png_get_PLTE(png, info, &colors, &count) && count > 0) {
        palette->ncolors = count;
        for (int i = 0; i < count; ++i) {
          palette->colors[i] = SDL_Color{colors[i].red, colors[i].green, colors[i].blue, 255};
        }
      }
    }
  }
  return true;
}

struct Encoding {
  png_structp png = nullptr;
  png_infop info = nullptr;
  SDL_Surface* rgba = nullptr;
  std::vector<png_bytep>* rows = nullptr;
  FILE* file = nullptr;
  int level = -1;
};

bool Encode(Encoding& e) {
  png_structp png = e.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, e.file);
  if (e.level >= 0) png_set_compression_level(png, e.level);
  png_set_IHDR(png, e.info, static_cast<png_uint_32>(e.rgba->w), static_cast<png_uint_32>(e.rgba->h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, e.info);
  e.rows->resize(static_cast<size_t>(e.rgba->h));
  for (int y = 0; y < e.rgba->h; ++y) {
    (*e.rows)[static_cast<size_t>(y)] = static_cast<png_bytep>(e.rgba->pixels) + static_cast<size_t>(y) * e.rgba->pitch;
  }
  png_write_image(png, e.rows->data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

SDL_Surface* ReadPng(const uint8_t* bytes, size_t size) {
  if (!LooksLikePng(bytes, size)) {
    SDL_SetError("not a PNG file");
    return nullptr;
  }
  if (!ChunksEndInTheFile(bytes, size)) {
    SDL_SetError("damaged PNG: the file ends early");
    return nullptr;
  }
  PngError error;
  Source source{bytes, size, 0};
  std::vector<png_bytep> rows;
  Decoding d;
  d.fileSize = size;
  d.rows = &rows;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  if (d.png) d.info = png_create_info_struct(d.png);
  if (!d.png || !d.info) {
    png_destroy_read_struct(&d.png, nullptr, nullptr);
    SDL_OutOfMemory();
    return nullptr;
  }
  png_set_read_fn(d.png, &source, ReadFromMemory);
  const bool decoded = Decode(d);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (decoded) return d.surface;
  if (d.surface) SDL_FreeSurface(d.surface);
  SDL_SetError("damaged PNG: %s", error.message);
  return nullptr;
}

bool WritePngFile(SDL_Surface* surface, const std::string& file, std::string& error, int level) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  PngError failure;
  std::vector<png_bytep> rows;
  Encoding e;
  e.rgba = rgba;
  e.rows = &rows;
  e.level = level;
  e.file = std::fopen(file.c_str(), "wb");
  e.png = e.file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning) : nullptr;
  if (e.png) e.info = png_create_info_struct(e.png);
  bool written = e.png && e.info && Encode(e);
  if (e.png) png_destroy_write_struct(&e.png, &e.info);
  if (!e.file) {
    error = "cannot write " + file + ": " + std::strerror(errno);
  } else if (!written) {
    error = "cannot write " + file + ": " + (failure.message[0] ? failure.message : "out of memory");
  }
  // A full disk may only show when the last bytes go out.
  if (e.file && std::fclose(e.file) != 0 && written) {
    written = false;
    error = "cannot write " + file + ": " + std::strerror(errno);
  }
  SDL_FreeSurface(rgba);
  return written;
}

#endif

}  // namespace engine::sdl
