#pragma once
// Where the learner's progress is kept on disk.

#include <string>

namespace engine {

/// The app's data folder: `overrideDir` when not empty, else
/// $XDG_DATA_HOME/kidwords/<packageId> (with $HOME/.local/share when
/// XDG_DATA_HOME is unset, empty or relative). Missing folders on the way are
/// created 0700, readable by the user only; existing ones keep their mode.
/// Gives "" after one log line when the folder cannot be made or the package
/// id is not a single path component.
std::string DataDirectory(const std::string& packageId, const std::string& overrideDir);

}  // namespace engine
