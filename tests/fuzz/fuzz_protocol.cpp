// The automation protocol on any input, one command a line, against a booted
// test layout: every line gets "" or one JSON object line with "ok" and
// "scene"; nothing crashes. The scene is booted afresh for every input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "app/AutomationProtocol.hpp"
#include "app/FrameDriver.hpp"
#include "engine/Audio.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"

namespace {
// Each command may run up to 108,000 frames; a few of those per input are
// plenty, and keep an input well under a second.
constexpr int kMaxLines = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir(KIDWORDS_TEST_DATA_DIR "/layouts/protocol");
    return true;
  }();
  (void)ready;
  engine::SceneManager::Shutdown();
  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
  engine::Platform::ResetQuit();
  engine::Platform::TakeOpened();
  engine::Audio::TakePlayed();
  engine::SceneManager::Boot("plain");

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
    FUZZ_CHECK(json.contains("scene"));
  }
  for (engine::Key key : {engine::Key::Escape, engine::Key::A, engine::Key::Space}) engine::Input::SetKey(key, false);
  return 0;
}
