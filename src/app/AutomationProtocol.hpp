#pragma once
// The automation protocol: one command a line in, one JSON line out. It is how
// end-to-end tests, screenshots and smoke tests drive the app, so it is a
// product interface: the README documents every command.

#include <string>

#include "app/FrameDriver.hpp"

namespace app {

class AutomationProtocol {
 public:
  explicit AutomationProtocol(FrameDriver& driver) : driver_(driver) {}
  /// The answer to one command line; "" for blank lines and # comments.
  std::string Execute(const std::string& line);
  /// After `quit`, or when the app itself quit: the caller ends with status 0.
  bool Finished() const { return finished_; }
  /// A fatal error (a broken layout) ended the run: exit status 1.
  bool Failed() const { return failed_; }

 private:
  FrameDriver& driver_;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace app
