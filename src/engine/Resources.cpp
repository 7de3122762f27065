#include "engine/Resources.hpp"

#include <filesystem>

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
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return path.find('\0') == std::string::npos;
}
}  // namespace

void Resources::SetRoot(const std::string& assetsDir) { RootDir() = assetsDir; }
const std::string& Resources::Root() { return RootDir(); }

std::string Resources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
  if (!IsSafeResourcePath(path)) return "";
  std::error_code ec;
  for (const char* ext : extensions) {
    std::filesystem::path file = std::filesystem::path(RootDir()) / (path + ext);
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return "";
}

std::shared_ptr<Picture> Resources::LoadPicture(const std::string& path) {
  std::string file = Resolve(path, {".png", ".svg", ".jpg"});
  if (file.empty()) return nullptr;
  return std::make_shared<Picture>(Picture{path, file});
}

std::shared_ptr<AudioClip> Resources::LoadSound(const std::string& path) {
  std::string file = Resolve(path, {".ogg", ".wav"});
  if (file.empty()) return nullptr;
  return std::make_shared<AudioClip>(AudioClip{path, file});
}

}  // namespace engine
