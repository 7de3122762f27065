#pragma once
// The shared body of the protocol fuzz targets: the engine reset, the scene
// booted, then the input run one command a line. Every line must get "" or
// one JSON object line with a boolean "ok"; `check` adds a target's own test.

#include <cstddef>
#include <cstdint>
#include <functional>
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
#include "engine/SceneManager.hpp"

inline void RunProtocolInput(const uint8_t* data, size_t size, const std::string& scene, int maxLines,
                             const std::function<void(const nlohmann::json&)>& check) {
  engine::SceneManager::Shutdown();
  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
  engine::Platform::ResetQuit();
  engine::Platform::TakeOpened();
  engine::Audio::TakePlayed();
  engine::SceneManager::Boot(scene);

  app::HeadlessFrameDriver driver;
  app::AutomationProtocol protocol(driver);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; lines < maxLines && !protocol.Finished() && std::getline(in, line); ++lines) {
    const std::string answer = protocol.Execute(line);
    if (answer.empty()) continue;
    FUZZ_CHECK(answer.find('\n') == std::string::npos);
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    FUZZ_CHECK(json.is_object());
    FUZZ_CHECK(json.contains("ok") && json["ok"].is_boolean());
    check(json);
  }
  // A held key would carry over into the next input.
  for (int key = 0; key < engine::kKeyCount; ++key) engine::Input::SetKey(static_cast<engine::Key>(key), false);
  engine::SceneManager::Shutdown();
}
