#pragma once
// The grown-up gate: a small task that a reader of number words solves and a
// young child does not ("Tap seven, then three" over a keypad of digits). It
// stands in front of every operation that leaves the app or destroys data;
// the operation itself is unchanged and runs only once the task is solved. A
// wrong digit, the cancel button or the back key closes the gate and leaves
// the child on the screen they were on. Touch, mouse and the digit keys work.
//
// The gate is a modal overlay (assets/layouts/gate.json) drawn above the
// screen and the ads; it carries this behaviour.

#include <functional>
#include <vector>

#include "engine/Behaviour.hpp"

namespace engine {

class GrownUpGate : public Behaviour {
 public:
  /// Number of digits asked for.
  static constexpr int kDigits = 2;

  /// Opens the gate; `operation` runs once it is solved, never otherwise.
  /// While a gate (or another overlay) is open, a second request is ignored.
  static void Ask(std::function<void()> operation);
  static bool IsOpen();
  /// The digits the open gate asks for, in order (empty when closed).
  static std::vector<int> Expected();
  /// Closes the open gate without running its operation.
  static void Cancel();
  /// "seven"
  static const char* DigitWord(int digit);

  void RegisterHandlers(Handlers& handlers) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// A digit tapped or typed: the next expected one moves on (the last one
  /// runs the operation), any other closes the gate.
  void ClickGateDigit(int digit);
  void ClickGateCancel();

 private:
  void ShowProgress();
  Widget* txtGateTask_ = nullptr;
  Widget* txtGateEntered_ = nullptr;
};

}  // namespace engine
