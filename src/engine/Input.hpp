#pragma once
// Keyboard state for the frame: whether a key went down in this frame and
// whether it is held. The backend reports key changes; the frame loop calls
// BeginFrame once per frame, before any frame step reads the state.

#include <string>

namespace engine {

/// Escape is the back key (the Android back key maps to it too). The digits
/// answer the grown-up gate from a keyboard; Backspace and Enter edit a name.
enum class Key {
  Escape, A, Space, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Backspace, Enter
};
constexpr int kKeyCount = 15;
/// The key of a digit 0 to 9.
constexpr Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }

struct Input {
  Input() = delete;
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);

  /// While a modal overlay is open the screen under it sees no key at all:
  /// its back key must not leave the screen behind the overlay, and held keys
  /// must not move its decorations. The overlay reads keys with ModalKeyDown.
  static void SetModal(bool modal);
  static bool Modal();
  static bool ModalKeyDown(Key key);
  /// The text typed on a keyboard since the last frame (UTF-8); "" under a
  /// modal overlay.
  static std::string TypedText();

  // Backend side.
  static void SetKey(Key key, bool down);
  static void AddTypedText(const std::string& text);
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
