#pragma once
// A main for the Google Benchmark executables of bench/ that ends with the
// ratios that matter, each of two benchmarks measured in the same run:
//   KIDWORDS_BENCH_MAIN({{"BM_SaveReloadAfterAnswer", "BM_DurableWriteFloor", "save and reload / one durable write"}})
// Times are the real (wall-clock) time per iteration; with --benchmark_repetitions
// the median is used.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
  std::string numerator;
  std::string denominator;
  std::string label;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // "BM_Quiz/41/real_time" -> "BM_Quiz/41"
      std::string name = run.run_name.str();
      const std::string suffix = "/real_time";
      if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = seconds;
      } else {
        last_[name] = seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratios (real time, same run):\n");
    for (const Ratio& r : ratios_) {
      const double* n = Find(r.numerator);
      const double* d = Find(r.denominator);
      if (!n || !d || *d <= 0) {
        std::printf("  %-58s  (not measured: %s / %s)\n", r.label.c_str(), r.numerator.c_str(), r.denominator.c_str());
        continue;
      }
      std::printf("  %-58s  %10.2f   (%s %.3g s / %s %.3g s)\n", r.label.c_str(), *n / *d, r.numerator.c_str(), *n,
                  r.denominator.c_str(), *d);
    }
    std::fflush(stdout);
  }

 private:
  const double* Find(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return &it->second;
    if (auto it = last_.find(name); it != last_.end()) return &it->second;
    return nullptr;
  }
  std::vector<Ratio> ratios_;
  std::map<std::string, double> medians_, last_;
};

inline int Main(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#define KIDWORDS_BENCH_MAIN(...) \
  int main(int argc, char** argv) { return bench::Main(argc, argv, __VA_ARGS__); }
