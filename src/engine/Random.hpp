#pragma once
// The engine-wide random generator. Screens draw from it through Range; it is
// seeded from the clock at start, or with a fixed seed (--seed, tests) so that
// a run can be replayed exactly.

#include <cstdint>
#include <random>

namespace engine {

struct Random {
  Random() = delete;

  /// A uniform integer in [min, maxExclusive); min when the range is empty.
  static int32_t Range(int32_t min, int32_t maxExclusive);
  static void Seed(uint64_t seed);
  /// A seed for generators made per call: from the wall clock until Seed is
  /// called, then the next of a stream drawn from that seed.
  static uint64_t TimeSeed();
  /// Forces the next Range results, oldest first (tests of rare draws).
  static void ForceNext(std::initializer_list<int32_t> values);
  static std::mt19937_64& Generator();
};

}  // namespace engine
