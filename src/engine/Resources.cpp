/*
 * Turns resource paths into files under the assets folder. Resolve checks the path, applies the
 * mount with the longest matching prefix, checks the result and tries the extensions in turn; the
 * two loaders wrap the file it finds. Root and mounts are shared by the whole process and read at
 * each call, so changing them affects later loads but not pictures or clips already handed out.
 */
#include "engine/Resources.hpp"

#include <filesystem>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::string& RootDir() {
  static std::string root = KIDWORDS_SOURCE_ASSETS_DIR;
  return root;
}

// Resource paths come from layouts and records: keep them inside the assets
// folder, so "../" or an absolute path can never name another file.
bool IsSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  // Compares whole path segments, so "a..b" is allowed while "a/../b" is not.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  // The system's file calls end a path at a NUL, so the rest of such a path would be silently
  // dropped.
  return path.find('\0') == std::string::npos;
}

std::vector<std::pair<std::string, std::string>>& Mounts() {
  static std::vector<std::pair<std::string, std::string>> mounts;
  return mounts;
}

// The path with its longest mounted prefix replaced by the mount's target.
// Prefixes match whole segments: "words/1" covers "words/1/images/4", not "words/12".
std::string Mapped(const std::string& path) {
  const std::pair<std::string, std::string>* best = nullptr;
  for (const auto& mount : Mounts()) {
    const std::string& prefix = mount.first;
    bool covers = path.compare(0, prefix.size(), prefix) == 0 &&
                  (path.size() == prefix.size() || path[prefix.size()] == '/');
    if (covers && (!best || prefix.size() > best->first.size())) best = &mount;
  }
  // With "words/2" mounted on "apps/3/words/2", "words/2/images/7" keeps "/images/7" and becomes
  // "apps/3/words/2/images/7". The result is not mapped again, so mounts do not chain.
  return best ? best->second + path.substr(best->first.size()) : path;
}
}  // namespace

void Resources::SetRoot(const std::string& assetsDir) { RootDir() = assetsDir; }
const std::string& Resources::Root() { return RootDir(); }

void Resources::Mount(const std::string& prefix, const std::string& target) {
  for (auto& mount : Mounts()) {
    if (mount.first == prefix) {
      mount.second = target;
      return;
    }
  }
  Mounts().emplace_back(prefix, target);
}

void Resources::ClearMounts() { Mounts().clear(); }

std::string Resources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
  if (!IsSafeResourcePath(path)) return "";
  const std::string mapped = Mapped(path);
  // Checked again because a mount's target may itself hold ".." or be absolute.
  if (!IsSafeResourcePath(mapped)) return "";
  std::error_code ec;
  for (const char* ext : extensions) {
    std::filesystem::path file = std::filesystem::path(RootDir()) / (mapped + ext);
    // The error code keeps a failed lookup from throwing; it counts as not found. The first
    // extension that matches wins.
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return "";
}

std::shared_ptr<Picture> Resources::LoadPicture(const std::string& path) {
  std::string file = Resolve(path, {".png", ".svg", ".jpg"});
  if (file.empty()) return nullptr;
  // Keeps the path as asked for, not as mapped.
  return std::make_shared<Picture>(Picture{path, file});
}

std::shared_ptr<AudioClip> Resources::LoadSound(const std::string& path) {
  std::string file = Resolve(path, {".ogg", ".wav"});
  if (file.empty()) return nullptr;
  return std::make_shared<AudioClip>(AudioClip{path, file});
}

}  // namespace engine
