#include "engine/Random.hpp"

#include <chrono>
#include <deque>
#include <optional>

namespace engine {
namespace {
uint64_t WallClock() {
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

struct RandomState {
  std::mt19937_64 generator{WallClock()};
  // Once seeded, the "clock" of the generators made per call is a stream of
  // its own drawn from the seed: a run with a fixed seed repeats exactly, and
  // drawing those seeds never shifts the shared generator.
  std::optional<std::mt19937_64> clock;
  std::deque<int32_t> forced;
};
RandomState& State() {
  static RandomState state;
  return state;
}
}  // namespace

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
  auto& s = State();
  if (!s.forced.empty()) {
    int32_t v = s.forced.front();
    s.forced.pop_front();
    return v;
  }
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int32_t>(dist(s.generator));
}

void Random::Seed(uint64_t seed) {
  auto& s = State();
  s.generator.seed(seed);
  s.clock.emplace(seed ^ 0x9e3779b97f4a7c15ULL);  // another stream than the shared one
  s.forced.clear();
}

uint64_t Random::TimeSeed() {
  auto& s = State();
  return s.clock ? (*s.clock)() : WallClock();
}

void Random::ForceNext(std::initializer_list<int32_t> values) {
  for (int32_t v : values) State().forced.push_back(v);
}

std::mt19937_64& Random::Generator() { return State().generator; }

}  // namespace engine
