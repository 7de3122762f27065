// The automation protocol driving the real app: the home screen booted from
// the app's own layouts, then any input, one command a line. The commands
// reach every screen's handlers (clicks by widget name, the back key, waits),
// so a crash, a sanitizer report or an answer that is not one JSON line is a
// fault of a screen or of the protocol. State is reset for every input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "app/AutomationProtocol.hpp"
#include "app/FrameDriver.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"

namespace {
constexpr int kMaxLines = 48;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir("");
    return true;
  }();
  (void)ready;
  engine::SceneManager::Shutdown();
  GlobalsManager::ResetState();
  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
  engine::Random::Seed(1);
  engine::Platform::ResetQuit();
  engine::Platform::TakeOpened();
  engine::Audio::TakePlayed();
  engine::SceneManager::Boot("start");

  app::HeadlessFrameDriver driver;
  app::AutomationProtocol protocol(driver);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; lines < kMaxLines && !protocol.Finished() && std::getline(in, line); ++lines) {
    const std::string answer = protocol.Execute(line);
    if (answer.empty()) continue;
    FUZZ_CHECK(answer.find('\n') == std::string::npos);
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    FUZZ_CHECK(json.is_object());
    FUZZ_CHECK(json.contains("ok") && json["ok"].is_boolean());
    // Every app layout loads: a fatal answer is a broken layout in assets/.
    FUZZ_CHECK(!json.contains("fatal"));
  }
  for (engine::Key key : {engine::Key::Escape, engine::Key::A, engine::Key::Space}) engine::Input::SetKey(key, false);
  engine::SceneManager::Shutdown();
  return 0;
}
