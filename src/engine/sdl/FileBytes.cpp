/*
 * Reads a whole file in one go, sized beforehand, and leaves the buffer empty whenever it returns
 * false.
 */
#include "engine/sdl/FileBytes.hpp"

#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

bool ReadFileBytes(const std::string& file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;  // SDL said why
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && size < INT32_MAX) {
    bytes.resize(static_cast<size_t>(size));
    // A short read empties the buffer, so a partial file is never handed on.
    if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
  }
  SDL_RWclose(rw);
  if (bytes.empty()) SDL_SetError("cannot read %s", file.c_str());
  return !bytes.empty();
}

}  // namespace engine::sdl
