/*
 * Turns the command line into an AppOptions in one pass from left to right. The first bad argument
 * ends the parse with a message in error, and a repeated option keeps its last value. Help and
 * version only set flags here, so the rest of the line is still checked.
 */
#include "app/AppOptions.hpp"

#include <charconv>
#include <vector>

namespace app {

// This text is separate from the parser: a new option or a changed default has to be edited here
// too.
const char* UsageText() {
  return "usage: kidwords [options]\n"
         "  --headless           no window: simulated clock, commands from --script (default: standard input)\n"
         "  --script FILE|-      automation commands, one a line (see README); - for standard input\n"
         "  --seed N             fixed random seed, so a run can be replayed\n"
         "  --data-dir DIR       where progress is kept (default: $XDG_DATA_HOME/kidwords/<package id>)\n"
         "  --no-save            keep progress in memory only\n"
         "  --assets DIR         the assets folder\n"
         "  --layouts DIR        the layouts folder (default: <assets>/layouts)\n"
         "  --start SCENE        the first scene (default: start)\n"
         "  --catalogue N        print the vocabulary of app id N as JSON and exit\n"
         "  --version            print the version and exit\n"
         "  --help               this text\n";
}

std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  AppOptions o;
  std::vector<std::string> args(argv + 1, argv + argc);
  // Moves i onto the value, so the loop's own step then passes it. The next argument is taken
  // whatever it looks like: "--script -" works, and "--data-dir --headless" names a folder
  // "--headless".
  auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  // The end pointer must reach the end of the text, so "12x" is refused, as are empty text and
  // numbers too large for the type of out. "-1" is accepted for an app id but not for the unsigned
  // seed.
  auto integer = [&](const std::string& text, const std::string& flag, auto& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
      error = flag + " needs a whole number, not \"" + text + "\"";
      return false;
    }
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // This reference stays on the option while value moves i on, so the messages and comparisons
    // below still see the option's name.
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--no-save") {
      o.memoryPrefs = true;
    } else if (a == "--seed") {
      auto v = value(i, a);
      uint64_t seed = 0;
      if (!v || !integer(*v, a, seed)) return std::nullopt;
      o.seed = seed;
    } else if (a == "--catalogue") {
      auto v = value(i, a);
      int32_t id = 0;
      if (!v || !integer(*v, a, id)) return std::nullopt;
      o.catalogueAppId = id;
    } else if (a == "--data-dir" || a == "--script" || a == "--assets" || a == "--layouts" || a == "--start") {
      auto v = value(i, a);
      if (!v) return std::nullopt;
      if (a == "--data-dir") o.dataDir = *v;
      if (a == "--script") o.script = *v;
      if (a == "--assets") o.assetsDir = *v;
      if (a == "--layouts") o.layoutsDir = *v;
      if (a == "--start") o.startScene = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
