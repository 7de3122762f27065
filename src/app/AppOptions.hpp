#pragma once
// The command line of kidwords.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<uint64_t> seed;
  std::string dataDir;      // "" for the user's data directory
  bool memoryPrefs = false;  // --no-save: nothing is written to disk
  std::string script;       // "" for none (window) / standard input (headless); "-" standard input
  std::string assetsDir;    // "" for the installed or source tree's assets
  std::string layoutsDir;   // "" for <assets>/layouts
  std::string startScene = "start";
  std::optional<int32_t> catalogueAppId;  // --catalogue N: print and exit
  bool help = false;
  bool version = false;
};

/// Parses argv; on a bad command line returns nullopt and sets `error`.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);
const char* UsageText();

}  // namespace app
