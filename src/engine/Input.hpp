#pragma once
// Keyboard state for the frame: whether a key went down in this frame and
// whether it is held. The backend reports key changes; the frame loop calls
// BeginFrame once per frame, before any frame step reads the state.

namespace engine {

/// Escape is the back key (the Android back key maps to it too).
enum class Key { Escape, A, Space };
constexpr int kKeyCount = 3;

struct Input {
  Input() = delete;
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);

  // Backend side.
  static void SetKey(Key key, bool down);
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
