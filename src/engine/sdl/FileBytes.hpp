#pragma once
// A file read whole into memory through SDL, which also reads from where a
// phone's app bundle keeps its assets.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

/// The bytes of `file`. False, the reason in SDL_GetError, when it cannot be
/// opened or read, or is empty, or is 2 GB or more (SDL reads memory of int
/// size).
bool ReadFileBytes(const std::string& file, std::vector<uint8_t>& bytes);

}  // namespace engine::sdl
