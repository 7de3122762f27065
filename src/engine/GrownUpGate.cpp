/*
 * Holds back one operation until two random digits are entered in order. The pending task sits in
 * a single shared state, not in the behaviour: Ask fills it and opens the overlay, whose behaviour
 * then displays the digits and feeds taps and keys to ClickGateDigit. Closing resets that state,
 * and IsOpen resets it too when the overlay has gone by another way, so it is asked before the
 * state is relied on.
 */
#include "engine/GrownUpGate.hpp"

#include <string>

#include "engine/Input.hpp"
#include "engine/Random.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace engine {

KIDWORDS_REGISTER_BEHAVIOUR(GrownUpGate)
namespace {

// The default value means closed. `entered` counts the digits already given, so it is also the
// index of the next expected one.
struct GateState {
  std::function<void()> operation;
  std::vector<int> expected;
  size_t entered = 0;
  bool open = false;
};
GateState& State() {
  static GateState state;
  return state;
}

void CloseGate() {
  auto& s = State();
  s = GateState{};
  if (SceneManager::Modal()) SceneManager::CloseModal();
}

}  // namespace

const char* GrownUpGate::DigitWord(int digit) {
  static const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

void GrownUpGate::Ask(std::function<void()> operation) {
  // IsOpen runs first because it drops a stale request, which would otherwise block this one.
  if (IsOpen() || SceneManager::Modal()) return;
  auto& s = State();
  s = GateState{};
  // Two different digits from 1 to 9: the keypad has no 0.
  int first = Random::Range(1, 10);
  // The second draw covers one value fewer and skips over the first: with first 4, draws 1 to 3
  // stay and 4 to 8 become 5 to 9. The digits differ without drawing again.
  int second = Random::Range(1, 9);
  if (second >= first) ++second;
  s.expected = {first, second};
  s.operation = std::move(operation);
  s.open = true;
  // The state is complete before the overlay opens, since its Start reads the digits from there.
  // If opening fails, the operation is dropped.
  if (!SceneManager::OpenModal("gate")) s = GateState{};
}

bool GrownUpGate::IsOpen() {
  // A scene switch closes the overlay without asking the gate.
  if (State().open && !SceneManager::Modal()) State() = GateState{};
  return State().open;
}

std::vector<int> GrownUpGate::Expected() { return IsOpen() ? State().expected : std::vector<int>{}; }

void GrownUpGate::Cancel() {
  if (IsOpen()) CloseGate();
}

void GrownUpGate::RegisterHandlers(Handlers& h) {
  h.AddInt("ClickGateDigit", [this](int digit) { ClickGateDigit(digit); });
  h.Add("ClickGateCancel", [this] { ClickGateCancel(); });
}

void GrownUpGate::Awake() {
  txtGateTask_ = GetWidget().FindChild("txtGateTask");
  txtGateEntered_ = GetWidget().FindChild("txtGateEntered");
}

void GrownUpGate::Start() {
  const auto& expected = State().expected;
  // The size check keeps both index accesses below valid, also when the state has been reset and
  // holds no digits.
  if (txtGateTask_ && txtGateTask_->text && expected.size() == kDigits) {
    txtGateTask_->text->text = std::string("Tap <color=#e65100>") + DigitWord(expected[0]) +
                               "</color>, then <color=#e65100>" + DigitWord(expected[1]) + "</color>";
  }
  ShowProgress();
}

void GrownUpGate::ShowProgress() {
  if (!txtGateEntered_ || !txtGateEntered_->text) return;
  const auto& s = State();
  std::string shown;
  for (size_t i = 0; i < s.expected.size(); ++i) {
    if (!shown.empty()) shown += "  ";
    // With 7 and 3 expected and one digit entered, the text is "7  _".
    shown += i < s.entered ? std::to_string(s.expected[i]) : "_";
  }
  txtGateEntered_->text->text = shown;
}

void GrownUpGate::Update() {
  if (!IsOpen()) return;
  if (Input::ModalKeyDown(Key::Escape)) {
    ClickGateCancel();
    return;
  }
  // Zero is read too, although it is not asked for: typing it counts as a wrong digit and closes
  // the gate. One key is handled per frame.
  for (int digit = 0; digit <= 9; ++digit) {
    if (Input::ModalKeyDown(DigitKey(digit))) {
      ClickGateDigit(digit);
      return;
    }
  }
}

void GrownUpGate::ClickGateDigit(int digit) {
  if (!IsOpen()) return;
  auto& s = State();
  // The bound is tested before the digit is looked up, so a surplus digit cannot read past the
  // end.
  if (s.entered >= s.expected.size() || digit != s.expected[s.entered]) {
    CloseGate();
    return;
  }
  ++s.entered;
  if (s.entered < s.expected.size()) {
    ShowProgress();
    return;
  }
  // Solved: the gate goes first, so the operation runs on the screen as the
  // child left it and may open another overlay or switch scenes.
  auto operation = std::move(s.operation);
  // Closing resets the state, which would destroy the operation had it not been moved out. After
  // this only the local copy is used, no member of this behaviour.
  CloseGate();
  if (operation) operation();
}

void GrownUpGate::ClickGateCancel() { CloseGate(); }

}  // namespace engine
