// What one answer costs the store, against the floor of any durable store:
// the progress record is saved and read back after every answer
// (SaveWordValuesJSON + LoadWordValuesJSON on the SQLite store, committed and
// synced), versus one write + fsync of the same bytes to a file in the same
// folder. The folder is KIDWORDS_BENCH_DIR, else the current one: run it from
// the disk the learner's data lives on.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchRatio.hpp"
#include "core/GlobalsManager.hpp"
#include "engine/Log.hpp"
#include "engine/Prefs.hpp"
#include "engine/SqlitePrefsStore.hpp"

namespace {

namespace fs = std::filesystem;
using GM = GlobalsManager;

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("KIDWORDS_BENCH_DIR");
    std::string pattern = (fs::path(base && *base ? base : ".") / "kidwords-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = fs::absolute(pattern).string();
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The store of the bathroom app with some answers on it, as after a few quizzes.
std::string PrepareStore(const std::string& dir) {
  engine::Prefs::Install(nullptr);
  engine::OpenPersistentPrefs(dir);
  GM::ResetState();
  GM::selectedAppID = 55;
  GM::InitVocabulary();
  for (std::size_t i = 0; i < GM::wordList.size(); i += 3) {
    GM::AddPoints(GM::wordList[i]->wordID, GM::wordList[i]->wordCategoryID, i % 2 == 0);
  }
  return GM::SaveWordValuesJSON();
}

void BM_SaveReloadAfterAnswer(benchmark::State& state) {
  BenchDir dir;
  const std::string text = PrepareStore(dir.Path());
  if (!static_cast<engine::SqlitePrefsStore&>(engine::Prefs::Store()).IsPersistent()) {
    state.SkipWithError("the store is not persistent");
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& word = GM::wordList[i++ % GM::wordList.size()];
    GM::AddPoints(word->wordID, word->wordCategoryID, i % 3 != 0);
    GM::SaveWordValuesJSON();
    GM::LoadWordValuesJSON();
  }
  state.counters["record_bytes"] = static_cast<double>(text.size());
  engine::Prefs::Install(nullptr);
  engine::Log::Clear();
}

void BM_DurableWriteFloor(benchmark::State& state) {
  BenchDir dir;
  const std::string text = PrepareStore(dir.Path());
  engine::Prefs::Install(nullptr);
  const std::string file = dir.Path() + "/record.json";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot create the file");
    return;
  }
  for (auto _ : state) {
    if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  ::close(fd);
  state.counters["record_bytes"] = static_cast<double>(text.size());
}

// The same work without the disk: what the JSON and the store cost by themselves.
void BM_SaveReloadInMemory(benchmark::State& state) {
  engine::Prefs::Install(nullptr);
  GM::ResetState();
  GM::selectedAppID = 55;
  GM::InitVocabulary();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& word = GM::wordList[i++ % GM::wordList.size()];
    GM::AddPoints(word->wordID, word->wordCategoryID, i % 3 != 0);
    GM::SaveWordValuesJSON();
    GM::LoadWordValuesJSON();
  }
}

BENCHMARK(BM_SaveReloadAfterAnswer)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableWriteFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveReloadInMemory)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

KIDWORDS_BENCH_MAIN({
    {"BM_SaveReloadAfterAnswer", "BM_DurableWriteFloor", "save + reload after an answer / one write + fsync"},
    {"BM_SaveReloadInMemory", "BM_DurableWriteFloor", "the same without the disk / one write + fsync"},
})
