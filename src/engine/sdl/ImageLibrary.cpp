#include "engine/sdl/ImageLibrary.hpp"

#include <SDL_image.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <mutex>

namespace engine::sdl {

#ifdef __EMSCRIPTEN__

SDL_Surface* LoadSvg(const uint8_t* bytes, size_t size, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

SDL_Surface* LoadWithImageLibrary(const std::string& file) { return IMG_Load(file.c_str()); }

std::optional<ImageLibraryBuild> ImageLibraryInUse(bool) { return ImageLibraryBuild{*IMG_Linked_Version(), ""}; }

void UseImageLibraryForTesting(const std::string&) {}

#else

namespace {

struct Library {
  std::string name = kImageLibrary;
  bool tried = false;
  void* handle = nullptr;
  std::string failure;  // why it could not be loaded
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg = nullptr;
  decltype(&IMG_Load) load = nullptr;
  ImageLibraryBuild build;
};

std::mutex& Guard() {
  static std::mutex m;
  return m;
}

Library& State() {
  static Library library;
  return library;
}

// The library, loaded on the first call of any thread when `load`; nullptr
// (the reason set as SDL's error) when it is not there. It stays loaded for
// the process.
const Library* Loaded(bool load = true) {
  std::lock_guard lock(Guard());
  Library& l = State();
  if (!l.tried) {
    if (!load) return nullptr;
    l.tried = true;
    l.handle = SDL_LoadObject(l.name.c_str());
    decltype(&IMG_Linked_Version) linkedVersion = nullptr;
    if (l.handle) {
      l.loadSizedSvg = reinterpret_cast<decltype(l.loadSizedSvg)>(SDL_LoadFunction(l.handle, "IMG_LoadSizedSVG_RW"));
      l.load = reinterpret_cast<decltype(l.load)>(SDL_LoadFunction(l.handle, "IMG_Load"));
      linkedVersion = reinterpret_cast<decltype(linkedVersion)>(SDL_LoadFunction(l.handle, "IMG_Linked_Version"));
    }
    if (!l.loadSizedSvg || !l.load || !linkedVersion) {
      l.loadSizedSvg = nullptr;
      l.failure = l.name + " (SDL_image 2.6 or later) is needed for this picture: " + SDL_GetError();
    } else {
      l.build.version = *linkedVersion();
      // The file the loader found, by the path it opened (a link to the
      // versioned file, on most systems).
      Dl_info where{};
      if (dladdr(reinterpret_cast<void*>(linkedVersion), &where) && where.dli_fname) l.build.file = where.dli_fname;
    }
  }
  if (!l.loadSizedSvg || !l.load) {
    if (load) SDL_SetError("%s", l.failure.c_str());
    return nullptr;
  }
  return &l;
}

}  // namespace

SDL_Surface* LoadSvg(const uint8_t* bytes, size_t size, int width, int height) {
  const Library* l = Loaded();
  if (!l) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* s = l->loadSizedSvg(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

SDL_Surface* LoadWithImageLibrary(const std::string& file) {
  const Library* l = Loaded();
  return l ? l->load(file.c_str()) : nullptr;
}

std::optional<ImageLibraryBuild> ImageLibraryInUse(bool load) {
  const Library* l = Loaded(load);
  if (!l) return std::nullopt;
  return l->build;
}

void UseImageLibraryForTesting(const std::string& name) {
  std::lock_guard lock(Guard());
  Library& l = State();
  // A library already loaded stays mapped: surfaces it made may still be alive.
  Library fresh;
  fresh.name = name;
  l = fresh;
}

#endif

}  // namespace engine::sdl
