#pragma once
// Drives the real scenes on the headless backend, in process: boots a scene
// from the layouts under assets/ (or another folder), then clicks, keys and
// frames as a learner would. Every harness starts from a clean engine and a
// clean shared state, and ends every scene and kept object when it goes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GlobalsManager.hpp"
#include "engine/Audio.hpp"
#include "engine/GrownUpGate.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"

namespace testing_support {

class SceneHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Boots `scene`. The store is whatever the test put in engine::Prefs.
  explicit SceneHarness(const std::string& scene = "start", const std::string& layoutsDir = "") {
    engine::SceneManager::Shutdown();
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir(layoutsDir);
    engine::Platform::ResetQuit();
    engine::Platform::TakeOpened();
    engine::Audio::TakePlayed();
    engine::SceneManager::Boot(scene);
  }
  ~SceneHarness() {
    engine::SceneManager::Shutdown();
    engine::SceneManager::SetLayoutsDir("");
    engine::Platform::ResetQuit();
  }
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::SceneManager::Step(kFrame);
  }
  /// Runs frames until `seconds` of simulated time have passed.
  void Wait(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  /// Taps the first active widget of that name, as part of one frame.
  /// Fails the test (and returns false) when it cannot be clicked.
  bool Click(const std::string& name) {
    engine::Widget* w = engine::SceneManager::Find(name);
    if (!w) {
      ADD_FAILURE() << "no active widget \"" << name << "\" in scene " << SceneName();
      return false;
    }
    std::string why;
    bool ok = true;
    engine::SceneManager::BeginFrame(kFrame);
    ok = engine::SceneManager::Click(*w, &why);
    engine::SceneManager::EndFrame();
    if (!ok) ADD_FAILURE() << "\"" << name << "\" cannot be clicked: " << why;
    return ok;
  }
  /// Like Click, but says whether the click went through instead of failing.
  bool TryClick(const std::string& name) {
    engine::Widget* w = engine::SceneManager::Find(name);
    if (!w) return false;
    engine::SceneManager::BeginFrame(kFrame);
    bool ok = engine::SceneManager::Click(*w);
    engine::SceneManager::EndFrame();
    return ok;
  }
  /// Solves the open grown-up gate as a grown-up would: taps its digits.
  bool SolveGate() {
    auto digits = engine::GrownUpGate::Expected();
    if (digits.empty()) {
      ADD_FAILURE() << "no grown-up gate is open in scene " << SceneName();
      return false;
    }
    for (int digit : digits) {
      if (!Click("btnGate" + std::to_string(digit))) return false;
    }
    return true;
  }
  /// Taps a button that stands behind the grown-up gate, then solves the gate.
  bool ClickPastGate(const std::string& name) { return Click(name) && SolveGate(); }
  /// A key tap: down for one frame, then up.
  void Key(engine::Key key) { Hold(key, 1); }
  void Hold(engine::Key key, int frames) {
    engine::Input::SetKey(key, true);
    Frames(frames);
    engine::Input::SetKey(key, false);
    Frames(0);
  }

  std::string SceneName() const { return engine::SceneManager::ActiveSceneName(); }
  engine::Widget* Find(const std::string& name) { return engine::SceneManager::Find(name); }
  /// The text of an active widget, or "<missing>".
  std::string Text(const std::string& name) {
    engine::Widget* w = Find(name);
    return w && w->text ? w->text->text : "<missing>";
  }
  bool Visible(const std::string& name) { return Find(name) != nullptr; }
};

}  // namespace testing_support
