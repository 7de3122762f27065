#include "engine/Random.hpp"

#include <chrono>
#include <deque>

namespace engine {
namespace {
struct RandomState {
  std::mt19937_64 generator{Random::TimeSeed()};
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
  State().generator.seed(seed);
  State().forced.clear();
}

uint64_t Random::TimeSeed() {
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void Random::ForceNext(std::initializer_list<int32_t> values) {
  for (int32_t v : values) State().forced.push_back(v);
}

std::mt19937_64& Random::Generator() { return State().generator; }

}  // namespace engine
