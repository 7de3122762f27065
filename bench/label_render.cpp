// The home screen's labels as its first frame renders them, with the fonts
// opened afresh each time (as at a start), one label after another on one
// thread (as the browser's start does, in pieces): at the canvas of a phone
// (Lighthouse's, 412 x 823 CSS pixels at 1.75) and of a laptop's window.
// Labels only, no textures: what FreeType and SDL_ttf cost.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppBoot.hpp"
#include "app/AppOptions.hpp"
#include "engine/SceneManager.hpp"
#include "engine/sdl/CanvasTransform.hpp"
#include "engine/sdl/TextPrefetch.hpp"
#include "engine/sdl/TextRender.hpp"

namespace {

using engine::SceneManager;
using engine::sdl::FontSet;
using engine::sdl::RenderedText;
using engine::sdl::TextJob;

std::vector<TextJob> HomeLabels(int w, int h) {
  SceneManager::SetScreenSize(static_cast<float>(w), static_cast<float>(h));
  const engine::CanvasShape canvas = SceneManager::Canvas();
  const float scale =
      engine::sdl::Letterbox::Fit(canvas.width, canvas.height, static_cast<float>(w), static_cast<float>(h)).scale;
  std::vector<TextJob> jobs;
  for (engine::Scene* scene : {SceneManager::ActiveScene(), &SceneManager::Kept()}) {
    if (scene) engine::sdl::CollectTextJobs(scene->Root(), scale, jobs);
  }
  return jobs;
}

void FirstFrameLabels(benchmark::State& state, int w, int h) {
  const std::vector<TextJob> jobs = HomeLabels(w, h);
  const std::string dir = KIDWORDS_SOURCE_ASSETS_DIR "/fonts/";
  for (auto _ : state) {
    FontSet fonts;
    fonts.SetFiles(dir + "KidWordsReading-Regular.ttf", dir + "KidWordsReading-Bold.ttf");
    for (const TextJob& job : jobs) {
      RenderedText out;
      benchmark::DoNotOptimize(engine::sdl::RenderText(fonts, job.text, job.pixelScale, job.widthPx, job.heightPx, out));
      out.Free();
    }
  }
  state.counters["labels"] = static_cast<double>(jobs.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* args[] = {"kidwords", "--no-save"};
  std::string error;
  auto options = app::ParseCommandLine(2, args, error);
  if (!options || !app::PrepareRun(*options, argv[0], error) || TTF_Init() != 0) {
    std::cerr << "label_render: " << error << TTF_GetError() << "\n";
    return 1;
  }
  app::BootFirstScene(*options);
  benchmark::RegisterBenchmark("FirstFrameLabels/721x1440", FirstFrameLabels, 721, 1440)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FirstFrameLabels/1280x720", FirstFrameLabels, 1280, 720)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  SceneManager::Shutdown();
  TTF_Quit();
  return 0;
}
