#pragma once
// What every run does before its first frame, window or headless: find the
// assets, open the learner's store, seed the generator, route the log.

#include <string>

#include "app/AppOptions.hpp"

namespace app {

/// The assets folder: --assets, else the installed one next to the binary
/// (../share/kidwords/assets), else the source tree's.
std::string FindAssetsDir(const AppOptions& options, const char* argv0);

/// Prepares the engine for a run. Returns false with a message when the run
/// cannot start.
bool PrepareRun(const AppOptions& options, const char* argv0, std::string& error);

/// Opens the first scene. A broken layout throws engine::LayoutError. Its
/// writes are held in one batch, ended here, or with `holdWrites` by
/// FirstFrameShown (before any input is read).
void BootFirstScene(const AppOptions& options, bool holdWrites = false);
/// The same in parts, one a call (engine::SceneManager::BootPart): false
/// until the scene is open. Its writes are held in one batch from the first
/// part to the end of the last, or of a part that throws.
bool BootFirstScenePart(const AppOptions& options);
void FirstFrameShown();

}  // namespace app
