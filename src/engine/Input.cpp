#include "engine/Input.hpp"

#include <array>

namespace engine {
namespace {
struct InputState {
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> pressedSinceFrame{};  // down and up again between two frames
  std::array<bool, kKeyCount> downThisFrame{};
  bool modal = false;
  std::string typedSinceFrame, typedThisFrame;
};
InputState& State() {
  static InputState state;
  return state;
}
int Index(Key key) { return static_cast<int>(key); }
}  // namespace

bool Input::GetKeyDown(Key key) { return !State().modal && State().downThisFrame[Index(key)]; }
bool Input::GetKey(Key key) { return !State().modal && State().held[Index(key)]; }

void Input::SetModal(bool modal) { State().modal = modal; }
bool Input::Modal() { return State().modal; }
bool Input::ModalKeyDown(Key key) { return State().modal && State().downThisFrame[Index(key)]; }
std::string Input::TypedText() { return State().modal ? "" : State().typedThisFrame; }

void Input::AddTypedText(const std::string& text) {
  // A bound, so nothing piles up while no frame reads it.
  if (State().typedSinceFrame.size() < 256) State().typedSinceFrame += text;
}

void Input::SetKey(Key key, bool down) {
  auto& s = State();
  if (down && !s.held[Index(key)]) s.pressedSinceFrame[Index(key)] = true;
  s.held[Index(key)] = down;
}

void Input::BeginFrame() {
  auto& s = State();
  for (int i = 0; i < kKeyCount; ++i) {
    // Holding a key acts once: only the frame after it went down sees it.
    s.downThisFrame[i] = s.pressedSinceFrame[i];
    s.pressedSinceFrame[i] = false;
  }
  s.typedThisFrame.swap(s.typedSinceFrame);
  s.typedSinceFrame.clear();
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
