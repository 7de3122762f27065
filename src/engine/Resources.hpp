#pragma once
// Pictures and sounds by resource path without extension, resolved under the
// assets folder: "words/2/images/7" -> assets/words/2/images/7.png. A missing
// file gives none (nullptr), never an error.

#include <memory>
#include <string>

#include "engine/Audio.hpp"

namespace engine {

/// A picture found by resource path. The renderer loads the file lazily.
struct Picture {
  std::string path;  // resource path, without extension
  std::string file;  // the file on disk
};

struct Resources {
  Resources() = delete;
  /// The assets folder; by default the installed one or the source tree's.
  static void SetRoot(const std::string& assetsDir);
  static const std::string& Root();
  /// Tries .png, .svg, .jpg.
  static std::shared_ptr<Picture> LoadPicture(const std::string& path);
  /// Tries .ogg, .wav.
  static std::shared_ptr<AudioClip> LoadSound(const std::string& path);
  /// The file of a resource path with one of the given extensions, or "".
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace engine
