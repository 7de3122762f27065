// How cost grows with the size of the vocabulary: the word queries, a whole
// quiz (ten answers, each saved and read back) and the stats screen, for
// 41 words (the bathroom app), 144 and 10,000 words. The catalogue is
// generated here, three categories of equal size, and put straight into
// GlobalsManager; the store is the in-memory one, so the disk is not
// measured (bench/save_reload.cpp does that).
#include <string>

#include "BenchRatio.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/Prefs.hpp"
#include "engine/Random.hpp"
#include "engine/Resources.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Widget.hpp"

namespace {

using GM = GlobalsManager;
constexpr double kFrame = 1.0 / 60.0;

// n words in three categories; points spread so that sorting has work to do.
void GenerateCatalogue(int n) {
  GM::ResetState();
  engine::Prefs::Install(nullptr);
  engine::Random::Seed(7);
  GM::selectedAppID = 55;
  GM::categoryList.clear();
  GM::wordList.clear();
  const int perCategory = (n + 2) / 3;
  int made = 0;
  for (int c = 1; c <= 3; ++c) {
    const int count = std::min(perCategory, n - made);
    GM::categoryList.push_back(std::make_shared<Category>(55, c, "Category " + std::to_string(c), count));
    for (int id = 1; id <= count; ++id, ++made) {
      const int32_t points = ((id * 7919) % 61) - 20;
      GM::wordList.push_back(std::make_shared<Word>(id, "word " + std::to_string(c) + "-" + std::to_string(id), c,
                                                    3, 2, 1, points, 0));
    }
  }
}

void BootScene(const std::string& name) {
  engine::SceneManager::Shutdown();
  engine::Platform::ResetQuit();
  engine::Log::Clear();
  engine::SceneManager::Boot(name);
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::SceneManager::Step(kFrame);
}

bool Click(const std::string& name) {
  engine::Widget* w = engine::SceneManager::Find(name);
  if (!w) return false;
  engine::SceneManager::BeginFrame(kFrame);
  const bool ok = engine::SceneManager::Click(*w);
  engine::SceneManager::EndFrame();
  return ok;
}

void SetUp() {
  static const bool ready = [] {
    engine::Resources::SetRoot(KIDWORDS_SOURCE_ASSETS_DIR);
    engine::SceneManager::SetLayoutsDir("");
    return true;
  }();
  (void)ready;
}

void BM_Queries(benchmark::State& state) {
  SetUp();
  GenerateCatalogue(static_cast<int>(state.range(0)));
  GM::selectedList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (auto _ : state) {
    benchmark::DoNotOptimize(GM::GetWordListByPoints(1, GM::enumWordOrder::Ascending, GM::enumWordLimit::Limited));
    benchmark::DoNotOptimize(GM::GetWordListByPoints(2, GM::enumWordOrder::Descending, GM::enumWordLimit::NoLimit));
    benchmark::DoNotOptimize(GM::GetRandomWordListByCategory(3));
    benchmark::DoNotOptimize(GM::GetWordListByCategory(1));
    benchmark::DoNotOptimize(GM::GetSelectedWordListByCategory(1));
    benchmark::DoNotOptimize(GM::GetWordByIDinCategory(2, 3));
    benchmark::DoNotOptimize(GM::GetStats());
    benchmark::DoNotOptimize(GM::GetTotalPoints());
    benchmark::DoNotOptimize(GM::GetTotalMasteredWordsCount());
  }
  state.counters["words"] = static_cast<double>(GM::wordList.size());
}

// One quiz of ten questions on the play screen, as a child plays it: the
// first card each time, the feedback waited out, every answer saved and
// read back; ends on the result screen.
void BM_Quiz(benchmark::State& state) {
  SetUp();
  GenerateCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GM::selectedCategory = 1;
    BootScene("play");
    Frames(1);
    for (int guard = 0; guard < 40 && engine::SceneManager::ActiveSceneName() == "play"; ++guard) {
      if (!Click("btnContinue")) Click("btnWord1");
      Frames(125);
    }
    if (engine::SceneManager::ActiveSceneName() != "playResult") {
      state.SkipWithError(("the quiz ended on " + engine::SceneManager::ActiveSceneName()).c_str());
      break;
    }
  }
  engine::SceneManager::Shutdown();
  state.counters["words"] = static_cast<double>(GM::wordList.size());
}

// The stats screen built (a row for every word) and one frame of it.
void BM_StatsScreen(benchmark::State& state) {
  SetUp();
  GenerateCatalogue(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BootScene("stats");
    Frames(1);
  }
  engine::SceneManager::Shutdown();
  state.counters["words"] = static_cast<double>(GM::wordList.size());
}

// One more frame of the stats screen once it is built: the steady cost.
void BM_StatsFrame(benchmark::State& state) {
  SetUp();
  GenerateCatalogue(static_cast<int>(state.range(0)));
  BootScene("stats");
  Frames(2);
  for (auto _ : state) Frames(1);
  engine::SceneManager::Shutdown();
}

BENCHMARK(BM_Queries)->Arg(41)->Arg(144)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Quiz)->Arg(41)->Arg(144)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsScreen)->Arg(41)->Arg(144)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsFrame)->Arg(41)->Arg(144)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

KIDWORDS_BENCH_MAIN({
    {"BM_Queries/144", "BM_Queries/41", "queries, 144 words / 41 words"},
    {"BM_Queries/10000", "BM_Queries/41", "queries, 10,000 words / 41 words"},
    {"BM_Quiz/144", "BM_Quiz/41", "a quiz, 144 words / 41 words"},
    {"BM_Quiz/10000", "BM_Quiz/41", "a quiz, 10,000 words / 41 words"},
    {"BM_StatsScreen/144", "BM_StatsScreen/41", "stats screen built, 144 words / 41 words"},
    {"BM_StatsScreen/10000", "BM_StatsScreen/41", "stats screen built, 10,000 words / 41 words"},
    {"BM_StatsFrame/10000", "BM_StatsFrame/41", "a stats frame, 10,000 words / 41 words"},
})
