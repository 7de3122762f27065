#include "engine/ProbeBehaviours.hpp"

#include "engine/Behaviour.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace probe {
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
int& Clicks() {
  static int clicks = 0;
  return clicks;
}
}  // namespace probe

namespace {

// Logs its steps; in Start it begins a routine that ticks every 0.5 s and a
// looping punch whose completions are logged, so that a test can tell whether
// they outlive the scene.
class ProbeBehaviour : public engine::Behaviour {
 public:
  void Configure(engine::BehaviourConfig& config) override {
    label_ = config.GetString("label", "?");
    peer_ = config.GetWidget("peer");
    switchInStart_ = config.GetString("switchInStart", "");
  }
  void RegisterHandlers(engine::Handlers& h) override {
    if (label_ != "A") return;  // one probe per scene offers the handlers
    h.AddString("SwitchTo", [this](const std::string& scene) {
      engine::SceneManager::LoadScene(scene);
      Log("after-request");
    });
    h.Add("SwitchTwice", [] {
      engine::SceneManager::LoadScene("third");
      engine::SceneManager::LoadScene("second");
    });
  }
  void Awake() override { Log("Awake"); }
  void Start() override {
    Log("Start");
    if (!switchInStart_.empty()) engine::SceneManager::LoadScene(switchInStart_);
    StartRoutine(Ticker());
    auto seq = CreateSequence();
    seq->AppendPunchScale(&GetWidget(), {0.1f, 0.1f, 0}, 0.5f, 1, 0.1f).OnComplete([this] { Log("punched"); });
    seq->Restart();
  }

 private:
  engine::Routine Ticker() {
    while (true) {
      co_await engine::WaitSeconds(0.5);
      Log("tick");
    }
  }
  void Log(const std::string& what) { probe::Events().push_back(label_ + "." + what); }
  std::string label_;
  engine::Widget* peer_ = nullptr;
  std::string switchInStart_;
};
KIDWORDS_REGISTER_BEHAVIOUR(ProbeBehaviour)

class CounterBehaviour : public engine::Behaviour {
 public:
  void RegisterHandlers(engine::Handlers& h) override {
    h.Add("Count", [] { ++probe::Clicks(); });
  }
};
KIDWORDS_REGISTER_BEHAVIOUR(CounterBehaviour)

}  // namespace
