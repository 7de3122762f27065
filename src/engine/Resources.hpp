#pragma once
// Pictures and sounds by resource path without extension, resolved under the
// assets folder: "words/2/images/7" -> assets/words/2/images/7.png. A missing
// file gives none (nullptr), never an error. A mounted folder takes the place
// of one subtree, so one build can read its own files from a folder shared
// by several (mount "words/2" on "apps/3/words/2").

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
  /// Resource paths at or under `prefix` resolve under `target` (also a
  /// resource path) and only there: a file the target lacks is missing, it
  /// never falls back to the folder underneath. The longest prefix wins.
  static void Mount(const std::string& prefix, const std::string& target);
  static void ClearMounts();
  /// Tries .png, .svg, .jpg.
  static std::shared_ptr<Picture> LoadPicture(const std::string& path);
  /// Tries .ogg, .wav.
  static std::shared_ptr<AudioClip> LoadSound(const std::string& path);
  /// The file of a resource path with one of the given extensions, or "".
  static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace engine
