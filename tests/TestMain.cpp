// Test entry point: every test starts from a fresh in-memory store and a
// seeded generator, so no test depends on another's leftovers.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "support/TempDir.hpp"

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
  // Rasterised drawings (and any library's cache) go to a folder of this
  // process, removed at its end, and so do those of the programs it starts:
  // the user's ~/.cache is not written, and no run sees another's rasters.
  testing_support::TempDir cache;
  if (cache.Path().empty() || ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1) != 0) return 2;
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineState);
  return RUN_ALL_TESTS();
}
