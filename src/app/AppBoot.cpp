#include "app/AppBoot.hpp"

#include <filesystem>
#include <iostream>

#include "core/GlobalsManager.hpp"
#include "engine/DataDirectory.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Profiles.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/SqlitePrefsStore.hpp"
#include "engine/SceneManager.hpp"

namespace app {

std::string FindAssetsDir(const AppOptions& options, const char* argv0) {
  namespace fs = std::filesystem;
  if (!options.assetsDir.empty()) return options.assetsDir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    fs::path installed = exe.parent_path().parent_path() / "share" / "kidwords" / "assets";
    if (fs::is_directory(installed / "layouts", ec)) return installed.string();
  }
  return KIDWORDS_SOURCE_ASSETS_DIR;
}

bool PrepareRun(const AppOptions& options, const char* argv0, std::string& error) {
  std::string assets = FindAssetsDir(options, argv0);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    error = "the assets folder " + assets + " does not exist (use --assets DIR)";
    return false;
  }
  engine::Resources::SetRoot(assets);
  GlobalsManager::MountWordMedia();
  engine::SceneManager::SetLayoutsDir(options.layoutsDir);
  engine::Random::Seed(options.seed ? *options.seed : engine::Random::TimeSeed());
  if (!options.memoryPrefs) {
    const auto appId = GlobalsManager::selectedAppID;
    std::string packageId = appId >= 0 && appId < static_cast<int32_t>(GlobalsManager::appAndroidIds.size())
                                ? GlobalsManager::appAndroidIds[static_cast<size_t>(appId)]
                                : "app" + std::to_string(appId);
    std::string dir = engine::DataDirectory(packageId, options.dataDir);
    // Without a data directory the app still runs in memory; the store logged why.
    engine::Profiles::Open(engine::OpenProfileStorage(dir));
  } else {
    engine::Profiles::Open(nullptr);
  }
  return true;
}

void BootFirstScene(const AppOptions& options, bool holdWrites) {
  // What the first scene writes (on a first start: the app's version, the
  // rate reminder's run counter) reaches the disk in one sync, at the end of
  // the boot or once the first frame is shown: nothing a child earns is
  // written before a frame has been seen.
  engine::Prefs::BeginBatch();
  struct EndUnlessHeld {
    bool hold;
    ~EndUnlessHeld() {
      if (!hold) engine::Prefs::EndBatch();
    }
  } end{holdWrites};
  engine::SceneManager::Boot(options.startScene);
}

bool BootFirstScenePart(const AppOptions& options) {
  static bool batchOpen = false;
  if (!batchOpen) {
    engine::Prefs::BeginBatch();
    batchOpen = true;
  }
  bool open = false;
  try {
    open = engine::SceneManager::BootPart(options.startScene);
  } catch (...) {
    batchOpen = false;
    engine::Prefs::EndBatch();
    throw;
  }
  if (open) {
    batchOpen = false;
    engine::Prefs::EndBatch();
  }
  return open;
}

void FirstFrameShown() { engine::Prefs::EndBatch(); }

}  // namespace app
