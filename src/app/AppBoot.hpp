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
void FirstFrameShown();

}  // namespace app
