// Test entry point: every test starts from a fresh in-memory store and a
// seeded generator, so no test depends on another's leftovers.
#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"

namespace {
class FreshEngineState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::Prefs::Install(nullptr);
    engine::Random::Seed(12345);
    engine::Log::Clear();
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineState);
  return RUN_ALL_TESTS();
}
