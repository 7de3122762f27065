/*
 * Checks the PNG reader and writer against SDL_image and libpng. MakePng builds fixtures in memory
 * from the rows of kCases; ReadPng and SDL_image decode the same bytes, and SameSurface compares
 * the results down to palette and colour key. Other tests cut short, flip or oversize such a file
 * and expect no surface and, for most kinds of damage, a reason in SDL_GetError; the oversized
 * ones also run under LargestAllocation, which keeps its state in statics. The last test swaps the
 * drawing cache folder and the image library for the whole process, so it has to put both back.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/DrawingCache.hpp"
#include "engine/sdl/ImageLibrary.hpp"
#include "engine/sdl/PictureDecoder.hpp"
#include "engine/sdl/PngFile.hpp"

namespace engine::sdl {
namespace {

// How a fixture marks transparency (tRNS) besides an alpha channel.
enum class Trns { None, OneClearEntry, PartlyClearEntries, KeyColour };

// colorType and depth go to libpng unchanged, so a row must be a pair PNG permits (a palette has
// at most 8 bits, for instance). The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct PngCase {
  const char* name;
  int colorType;
  int depth;
  bool interlaced;
  Trns trns;
};

// A small PNG of odd size (so every pass of an interlaced file is partly
// filled), with random samples: every bit of every sample counts.
std::vector<uint8_t> MakePng(const PngCase& c, int w = 13, int h = 7) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here; the empty result is what the callers' checks on
  // the file's size catch.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), c.depth, c.colorType,
               c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The seed depends on colour type and depth alone, so a failure repeats on the next run. An
  // 8-bit palette gives 3 * 100 + 8 = 308 each time, whatever its transparency or interlacing.
  std::mt19937 random(static_cast<unsigned>(c.colorType * 100 + c.depth));
  // A full palette makes any random sample a valid index: 2 entries for 1 bit, 16 for 4 bits, 256
  // for 8. The cap matters for 16-bit samples, which would otherwise ask for 65536 colours.
  const int entries = 1 << std::min(c.depth, 8);
  std::vector<png_color> palette(static_cast<size_t>(entries));
  for (auto& p : palette) p = {static_cast<png_byte>(random()), static_cast<png_byte>(random()), static_cast<png_byte>(random())};
  if (c.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), entries);
  std::vector<png_byte> alphas(static_cast<size_t>(entries), 255);
  png_color_16 key{};
  if (c.trns == Trns::OneClearEntry) {
    // Alphas 255, 0, 255: one fully clear entry between opaque ones. Entries past the end of tRNS
    // count as opaque, so three are enough, but the palette must have at least three colours.
    alphas[1] = 0;
    png_set_tRNS(png, info, alphas.data(), 3, nullptr);
  } else if (c.trns == Trns::PartlyClearEntries) {
    for (auto& a : alphas) a = static_cast<png_byte>(random());
    // Just over half the palette gets an alpha: 129 of 256 entries, or 9 of 16. The rest have none
    // in the file, and a reader must take them as opaque.
    png_set_tRNS(png, info, alphas.data(), entries / 2 + 1, nullptr);
  } else if (c.trns == Trns::KeyColour) {
    key.gray = key.red = 0x12;
    key.green = 0x34;
    key.blue = 0x56;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  // Rows hold packed samples as the file stores them: 13 pixels take 2 bytes at 1 bit each, and
  // 104 bytes as 16-bit RGBA.
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<std::vector<png_byte>> rows(static_cast<size_t>(h), std::vector<png_byte>(rowBytes));
  for (auto& row : rows) {
    for (auto& b : row) b = static_cast<png_byte>(random());
  }
  if (c.trns == Trns::KeyColour && c.depth == 8) {
    // The key colour itself appears, top left.
    const png_byte pixel[3] = {0x12, 0x34, 0x56};
    // Among 91 random RGB pixels the key would hardly ever turn up by chance, and a reader that
    // ignored it could pass. A grey pixel is one byte, and the first byte equals key.gray.
    std::memcpy(rows[0].data(), pixel, c.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1);
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes whole rows even for an interlaced file; libpng picks out each pass's pixels itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

SDL_Surface* LoadWithSdlImage(const std::vector<uint8_t>& bytes) {
  // The final 1 makes SDL_image close the stream; the bytes stay the caller's.
  return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// Same size, format, colour key, palette and bytes of every pixel.
testing::AssertionResult SameSurface(SDL_Surface* ours, SDL_Surface* theirs) {
  if (!ours || !theirs) return testing::AssertionFailure() << "not decoded: " << SDL_GetError();
  if (ours->w != theirs->w || ours->h != theirs->h) return testing::AssertionFailure() << "size differs";
  if (ours->format->format != theirs->format->format) {
    return testing::AssertionFailure() << SDL_GetPixelFormatName(ours->format->format) << " instead of "
                                       << SDL_GetPixelFormatName(theirs->format->format);
  }
  // Both start at 0 because SDL_GetColorKey writes nothing for a surface without a key; two such
  // surfaces then compare equal.
  Uint32 ourKey = 0, theirKey = 0;
  const bool ourKeyed = SDL_GetColorKey(ours, &ourKey) == 0, theirKeyed = SDL_GetColorKey(theirs, &theirKey) == 0;
  if (ourKeyed != theirKeyed || ourKey != theirKey) {
    return testing::AssertionFailure() << "colour key " << ourKeyed << "/" << ourKey << " instead of " << theirKeyed
                                       << "/" << theirKey;
  }
  const SDL_Palette* a = ours->format->palette;
  const SDL_Palette* b = theirs->format->palette;
  // Two missing palettes match, one missing does not. The counts are compared first, so memcmp
  // stays within both colour arrays.
  if ((a == nullptr) != (b == nullptr) || (a && (a->ncolors != b->ncolors ||
                                                 std::memcmp(a->colors, b->colors, sizeof(SDL_Color) * a->ncolors)))) {
    return testing::AssertionFailure() << "palette differs";
  }
  // Only the pixels are compared, since the bytes between the end of a row and its pitch are
  // padding and may differ.
  const size_t row = static_cast<size_t>(ours->w) * ours->format->BytesPerPixel;
  for (int y = 0; y < ours->h; ++y) {
    if (std::memcmp(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch,
                    static_cast<uint8_t*>(theirs->pixels) + y * theirs->pitch, row) != 0) {
      return testing::AssertionFailure() << "pixels differ in row " << y;
    }
  }
  return testing::AssertionSuccess();
}

// Tests below pick rows by position: 0 (palette8), 1 (palette8PartlyClear) and 15 (rgba8). Add new
// rows at the end, or change those indices too.
constexpr PngCase kCases[] = {
    {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, Trns::None},
    {"palette8PartlyClear", PNG_COLOR_TYPE_PALETTE, 8, false, Trns::PartlyClearEntries},
    {"palette8OneClearEntry", PNG_COLOR_TYPE_PALETTE, 8, false, Trns::OneClearEntry},
    {"palette4PartlyClear", PNG_COLOR_TYPE_PALETTE, 4, false, Trns::PartlyClearEntries},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, Trns::None},
    {"palette8Interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, Trns::PartlyClearEntries},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, Trns::None},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, Trns::None},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, Trns::None},
    {"grey16Interlaced", PNG_COLOR_TYPE_GRAY, 16, true, Trns::None},
    {"greyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Trns::None},
    {"greyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, Trns::None},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, Trns::None},
    {"rgb8KeyColour", PNG_COLOR_TYPE_RGB, 8, false, Trns::KeyColour},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, Trns::None},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Trns::None},
    {"rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, Trns::None},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, Trns::None},
};

class PngRead : public testing::TestWithParam<PngCase> {};

TEST_P(PngRead, GivesTheSurfaceSdlImageGives) {
  const std::vector<uint8_t> file = MakePng(GetParam());
  ASSERT_FALSE(file.empty());
  SDL_Surface* ours = ReadPng(file.data(), file.size());
  SDL_Surface* theirs = LoadWithSdlImage(file);
  EXPECT_TRUE(SameSurface(ours, theirs));
  SDL_FreeSurface(ours);
  SDL_FreeSurface(theirs);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPng, PngRead, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PngCase>& i) { return std::string(i.param.name); });

TEST(PngFile, TheAppsOwnPicturesDecodeAsWithSdlImage) {
  // One of each kind the assets hold: the RGB background, 8- and 4-bit
  // palettes with alpha (the word pictures), RGBA (the buttons), the icon.
  for (const char* path : {"/words/background.png", "/ui/quit.png", "/apps/48/words/2/images/8.png",
                           "/ui/settings.png", "/icons/kidwords-256.png"}) {
    const std::string file = std::string(KIDWORDS_SOURCE_ASSETS_DIR) + path;
    SDL_Surface* ours = ReadPngFile(file);
    SDL_Surface* theirs = IMG_Load(file.c_str());
    EXPECT_TRUE(SameSurface(ours, theirs)) << path;
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
  }
}

TEST(PngFile, DamagedOrCutShortFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> whole = MakePng(kCases[1], 40, 30);
  ASSERT_GT(whole.size(), 100u);
  // Cut at every length: the header, the palette, the middle of the
  // pixels, just before the end marker.
  for (size_t n = 0; n + 12 < whole.size(); n += n < 64 ? 1 : 7) {
    // Cleared on each round, so that the reason found below comes from this call and not from the
    // cut before. The loop stops short of the last 12 bytes, which are the end chunk.
    SDL_ClearError();
    SDL_Surface* s = ReadPng(whole.data(), n);
    EXPECT_FALSE(s) << "cut at " << n;
    EXPECT_STRNE(SDL_GetError(), "") << "cut at " << n;
    SDL_FreeSurface(s);
  }
  // A flipped byte in a chunk the picture cannot do without (header,
  // palette, pixels) fails its checksum. (A damaged optional chunk, such as
  // the transparency, is left out with a warning, as libpng does by default.)
  for (size_t chunk = 8; chunk + 12 <= whole.size();) {
    // A chunk is a 4-byte big-endian length, a 4-byte name, the data and a 4-byte checksum. The
    // length counts the data alone, hence the step of 12 + length: the header at 8 holds 13 bytes,
    // so the next chunk starts at 33.
    const size_t length = (size_t{whole[chunk]} << 24) | (size_t{whole[chunk + 1]} << 16) |
                          (size_t{whole[chunk + 2]} << 8) | whole[chunk + 3];
    // In PNG a capital first letter in the name marks a chunk that a reader may not skip.
    const bool critical = whole[chunk + 4] >= 'A' && whole[chunk + 4] <= 'Z';
    // Starts at the name and runs through the checksum, leaving the length alone. The header
    // chunk, for example, is hit at byte 12 (its name) and byte 29 (its checksum).
    for (size_t at = chunk + 4; critical && at < chunk + 12 + length; at += 17) {
      std::vector<uint8_t> damaged = whole;
      damaged[at] ^= 0x40;
      SDL_Surface* s = ReadPng(damaged.data(), damaged.size());
      EXPECT_FALSE(s) << "byte " << at;
      SDL_FreeSurface(s);
    }
    chunk += 12 + length;
  }
  SDL_Surface* none = ReadPngFile("/no/such/picture.png");
  EXPECT_FALSE(none);
  // Longer than PNG's 8-byte signature, so it is refused for its content and not for being short.
  std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
  EXPECT_FALSE(ReadPng(jpeg.data(), jpeg.size()));
  EXPECT_STREQ(SDL_GetError(), "not a PNG file");
}

#ifdef __SANITIZE_ADDRESS__
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                        void (*)(const volatile void*));
#endif

// The largest block allocated by anyone while one of these lives, seen
// through AddressSanitizer's hooks (nothing is seen in a build without it).
class LargestAllocation {
 public:
  LargestAllocation() {
#ifdef __SANITIZE_ADDRESS__
    // Installed once per process, as the static runs its initialiser a single time; after that on_
    // alone decides whether a block counts.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t n) {
          if (on_) largest_ = std::max(largest_, n);
        },
        [](const volatile void*) {});
    (void)installed;
#endif
    largest_ = 0;
    on_ = true;
  }
  ~LargestAllocation() { on_ = false; }
  size_t Bytes() const { return largest_; }

 private:
  // Static because the hooks are plain function pointers and cannot carry an object. Two instances
  // alive at once would therefore reset and switch off each other's count.
  static inline bool on_ = false;
  static inline size_t largest_ = 0;
};

void SetChecksum(std::vector<uint8_t>& file, size_t chunk, size_t length) {
  // The checksum covers the name and the data but not the length. For the header (chunk 8, length
  // 13) that is bytes 12 to 28, with the result stored big-endian in 29 to 32.
  const uLong crc = crc32(crc32(0, nullptr, 0), file.data() + chunk + 4, static_cast<uInt>(length + 4));
  for (int i = 0; i < 4; ++i) file[chunk + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

void PutBigEndian(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  // Overwrites four bytes in place, so the file must already reach at + 4. 16384 becomes 00 00 40
  // 00.
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

TEST(PngFile, AHugeSizeInADamagedHeaderIsRefusedBeforeAllocating) {
  // 100000 x 100000 (40 GB of RGBA) is past any side we take; 16384 x 16384
  // (256 MiB of palette) is not, but no file of a few hundred bytes can hold
  // it; a text chunk claiming 1.2 GB is cut off after a few bytes.
  struct Damage {
    const char* what;
    // 0 selects the text chunk damage; chunkLength is used only then.
    uint32_t side;
    uint32_t chunkLength;
  };
  for (const Damage& d : {Damage{"100000 a side", 100000, 0}, Damage{"16384 a side", 16384, 0},
                          Damage{"a 1.2 GB text chunk", 0, 1230197771}}) {
    std::vector<uint8_t> file = MakePng(kCases[0]);
    if (d.side) {
      // Width and height are the first header data: 8 bytes of signature, 4 of length and 4 of
      // name put them at 16 and 20.
      PutBigEndian(file, 16, d.side);
      PutBigEndian(file, 20, d.side);
      // Without a matching checksum the header would be refused as corrupt, and the size would
      // never be judged.
      SetChecksum(file, 8, 13);
    } else {
      // After the header: a zTXt chunk's length and name, then the file ends.
      file.resize(33 + 16);
      PutBigEndian(file, 33, d.chunkLength);
      // Twelve bytes: the chunk name, the keyword and the zero that ends it. With the 4-byte
      // length they fill the 16 bytes kept after the header.
      std::memcpy(file.data() + 37, "zTXtComment", 12);
    }
    LargestAllocation largest;
    SDL_ClearError();
    SDL_Surface* s = ReadPng(file.data(), file.size());
    // Read before the expectations, whose own allocations would count too. Without
    // AddressSanitizer it is 0 and the limit below holds trivially.
    const size_t bytes = largest.Bytes();
    EXPECT_FALSE(s) << d.what;
    EXPECT_STRNE(SDL_GetError(), "") << d.what;
    EXPECT_LT(bytes, size_t{1} << 20) << d.what;
    SDL_FreeSurface(s);
  }
  // A large picture that compresses as well as deflate can is still read.
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 2048, 1024, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(flat);
  SDL_FillRect(flat, nullptr, 0);
  const std::string file = testing::TempDir() + "/flat-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(WritePngFile(flat, file, error, 9)) << error;
  SDL_Surface* back = ReadPngFile(file);
  std::error_code ec;
  // 8388608 bytes of pixels / 500 gives a limit of 16777 bytes. It proves the file really is that
  // dense, so that reading it back tests the size check from the permitted side.
  EXPECT_LT(std::filesystem::file_size(file, ec), size_t{2048} * 1024 * 4 / 500) << "compressed near deflate's best";
  EXPECT_TRUE(back) << SDL_GetError();
  SDL_FreeSurface(back);
  SDL_FreeSurface(flat);
  std::filesystem::remove(file, ec);
}

TEST(PngFile, AWrittenPictureReadsBackPixelForPixel) {
  const std::vector<uint8_t> source = MakePng(kCases[15], 31, 17);
  SDL_Surface* rgba = ReadPng(source.data(), source.size());
  ASSERT_TRUE(rgba);
  const std::string file = testing::TempDir() + "/written-" + std::to_string(getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(WritePngFile(rgba, file, error)) << error;
  // Read by SDL_image rather than ReadPng, so a mistake shared by our writer and reader cannot
  // cancel out.
  SDL_Surface* back = IMG_Load(file.c_str());
  EXPECT_TRUE(SameSurface(rgba, back)) << "read back by SDL_image";
  SDL_FreeSurface(back);
  std::filesystem::remove(file);
  EXPECT_FALSE(WritePngFile(rgba, "/no/such/folder/shot.png", error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
  SDL_FreeSurface(rgba);
}

TEST(ImageLibrary, WithoutSdlImageAnSvgIsMissingWithAClearReason) {
  // Not from a raster kept by an earlier run.
  const std::string cache = DrawingCacheDir();
  SetDrawingCacheDirForTesting("");
  UseImageLibraryForTesting("libkidwords-no-such-library.so.0");
  const std::string svg = std::string(KIDWORDS_SOURCE_ASSETS_DIR) + "/icons/kidwords.svg";
  EXPECT_FALSE(DecodePicture(svg));
  // The reason has to name the library that could not be loaded.
  EXPECT_NE(std::string(SDL_GetError()).find("libkidwords-no-such-library.so.0"), std::string::npos)
      << SDL_GetError();
  // PNG pictures do not need it.
  SDL_Surface* png = DecodePicture(std::string(KIDWORDS_SOURCE_ASSETS_DIR) + "/ui/quit.png");
  EXPECT_TRUE(png);
  SDL_FreeSurface(png);
  // The same drawing must now decode, so the earlier failure may not be remembered. The checks
  // here are EXPECT and not ASSERT, so a failed one still reaches the lines that restore the
  // library and the cache folder.
  UseImageLibraryForTesting(kImageLibrary);
  SDL_Surface* drawn = DecodePicture(svg);
  EXPECT_TRUE(drawn) << SDL_GetError();
  SDL_FreeSurface(drawn);
  SetDrawingCacheDirForTesting(cache);
}

}  // namespace
}  // namespace engine::sdl
