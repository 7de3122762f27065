// kidwords: the window app, or with --headless the automation protocol on a
// simulated clock (one command a line in, one JSON line out).

#include <fstream>
#include <iostream>

#include "app/AppBoot.hpp"
#include "app/AppOptions.hpp"
#include "app/AutomationProtocol.hpp"
#include "app/FrameDriver.hpp"
#include "engine/Layout.hpp"
#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"
#include "vocabulary/CatalogueJson.hpp"

#ifdef KIDWORDS_HAVE_SDL
#include "engine/sdl/SdlApp.hpp"
#endif

namespace {

// Returns 1 when the first scene's layout is broken, the script cannot be opened or the protocol
// reports a failure, and 0 otherwise, including when the input ends without a quit.
int RunHeadless(const app::AppOptions& options) {
  try {
    app::BootFirstScene(options);
  } catch (const engine::LayoutError& e) {
    std::cerr << "kidwords: " << e.what() << "\n";
    return 1;
  }
  std::ifstream file;
  std::istream* in = &std::cin;
  // An empty script option and "-" both leave the commands coming from standard input.
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "kidwords: cannot read the script " << options.script << "\n";
      return 1;
    }
    in = &file;
  }
  app::HeadlessFrameDriver driver;
  app::AutomationProtocol protocol(driver);
  // Finished is tested before getline, so after the last command no further line is read; on a
  // terminal or pipe that read would block.
  for (std::string line; !protocol.Finished() && std::getline(*in, line);) {
    std::string answer = protocol.Execute(line);
    // std::endl flushes each answer, so a program driving the app through a pipe can read it
    // before it sends the next command.
    if (!answer.empty()) std::cout << answer << std::endl;
  }
  engine::SceneManager::Shutdown();
  return protocol.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "kidwords: " << error << "\n" << app::UsageText();
    // Status 2 marks a bad command line, apart from the 1 used for a run that fails.
    return 2;
  }
  if (options->help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options->version) {
    std::cout << "kidwords " << KIDWORDS_VERSION << "\n";
    return 0;
  }
  // Tests whether an id was given, not its value, so app id 0 also prints its catalogue.
  if (options->catalogueAppId) {
    std::cout << vocabulary::CatalogueToJson(*options->catalogueAppId) << "\n";
    return 0;
  }
  if (!options->headless) {
    // Diagnostics of the window app go to the terminal as they happen.
    engine::Log::SetSink([](const std::string& line) { std::cerr << line << "\n"; });
  }
  // Help, version and catalogue have returned by now, so they work without a prepared run; both
  // the window and the headless run need it first.
  if (!app::PrepareRun(*options, argv[0], error)) {
    std::cerr << "kidwords: " << error << "\n";
    return 1;
  }
  if (options->headless) return RunHeadless(*options);
#ifdef KIDWORDS_HAVE_SDL
  return engine::sdl::RunWindow(*options);
#else
  std::cerr << "kidwords: this build has no window backend; running headless (see --help)\n";
  return RunHeadless(*options);
#endif
}
