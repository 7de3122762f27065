#pragma once
// SDL_image, loaded when a picture that is not a PNG is first decoded (the
// avatars are SVG drawings): the PNG pictures of every start need none of
// it. The browser build links it in.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::sdl {

/// The shared library looked for, by its run-time name.
inline constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

/// Rasterises the SVG drawing held in `bytes` `width` pixels wide (its
/// height follows its aspect), or with a `height` too as large as fits in
/// `width` x `height`. nullptr when it cannot, the reason in SDL_GetError:
/// also when SDL_image is not installed. Safe on any thread.
SDL_Surface* LoadSvg(const uint8_t* bytes, size_t size, int width, int height = 0);

/// Any other picture format SDL_image reads (JPEG, ...), as LoadSvg.
SDL_Surface* LoadWithImageLibrary(const std::string& file);

/// Which SDL_image draws: the version the opened library reports
/// (IMG_Linked_Version) and the file it was opened from ("" when linked in).
struct ImageLibraryBuild {
  SDL_version version{};
  std::string file;
};
/// The SDL_image of this process, loading it first when `load` (else
/// nullopt while it is not loaded yet); nullopt when it cannot be loaded.
std::optional<ImageLibraryBuild> ImageLibraryInUse(bool load);

/// Looks for `name` instead of kImageLibrary from now on (tests).
void UseImageLibraryForTesting(const std::string& name);

}  // namespace engine::sdl
