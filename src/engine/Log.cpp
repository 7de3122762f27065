/*
 * Keeps written lines in one process-wide list and hands out the unread tail by index, so taking
 * lines leaves the full history intact.
 */
#include "engine/Log.hpp"

namespace engine {
namespace {
struct LogState {
  std::vector<std::string> all;
  // Index of the first line not yet taken. Clear must reset it with the list, or TakeLines would
  // start past the end.
  size_t taken = 0;
  std::function<void(const std::string&)> sink;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(const std::string& line) {
  auto& s = State();
  s.all.push_back(line);
  if (s.sink) s.sink(line);
}

std::vector<std::string> Log::TakeLines() {
  auto& s = State();
  std::vector<std::string> lines(s.all.begin() + static_cast<std::ptrdiff_t>(s.taken), s.all.end());
  s.taken = s.all.size();
  return lines;
}

const std::vector<std::string>& Log::AllLines() { return State().all; }

void Log::Clear() {
  auto& s = State();
  s.all.clear();
  s.taken = 0;
}

void Log::SetSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }

}  // namespace engine
