#pragma once
// The engine's diagnostic log: plain lines without levels. Every line is kept
// for the automation protocol and tests (TakeLines) and echoed to the sink the
// backend installs (stderr in the window build, nothing in tests).

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Log {
  Log() = delete;

  static void Write(const std::string& line);
  /// Lines written since the last call, oldest first.
  static std::vector<std::string> TakeLines();
  /// Every line written since start or the last Clear.
  static const std::vector<std::string>& AllLines();
  static void Clear();
  /// Where lines are echoed as they are written; empty for nowhere.
  static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
