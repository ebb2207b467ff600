// Memory over long play: random play headless (a tap somewhere every quarter second, a random
// scene every game minute, a frame drawn every game second) for three game hours; the resident
// memory after the first tour of every scene, at 1 h and at 3 h. The goal is flat: within 10 %
// between 1 h and 3 h.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/tunas_bench_longplay [hours]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchSupport.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/FileWriter.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/RenderPass.h"

using namespace tunas;
using namespace tunas::bench;

int main(int argc, char** argv) {
  double hours = argc > 1 ? std::atof(argv[1]) : 3.0;
  Game game;
  std::string error;
  if (!game.Open(false, error)) {
    std::fprintf(stderr, "tunas_bench_longplay: %s\n", error.c_str());
    return 1;
  }
  RenderPass::SetDrawEveryFrame(false);
  // A fresh store of its own each run: paintings, answers and stars kept by an earlier (or a
  // concurrent) run would change what is loaded.
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() / ("tunas_bench_longplay-" + std::to_string(getpid()));
  std::filesystem::remove_all(store);
  PreferenceStore::Open(store.string());
  Random::Seed(7);
  std::vector<std::string> scenes = TourScenes(*game.engine);
  std::srand(7);
  const int frames = static_cast<int>(hours * 3600 * 60);
  double first = 0, oneHour = 0;
  std::size_t tour = 0;
  for (int f = 0; f < frames; ++f) {
    if (f % 3600 == 0) {
      // The first pass visits every scene in order; then random scenes.
      const std::string& next = tour < scenes.size() ? scenes[tour++] : scenes[std::rand() % scenes.size()];
      game.engine->LoadNow(next);
      if (tour == scenes.size() && first == 0 && f > 0) first = CurrentKb() / 1024.0;
    }
    Input::BeginFrame();
    if (f % 15 == 0) {
      Vector2 at{static_cast<float>(std::rand() % game.app.graphics().width()),
                 static_cast<float>(std::rand() % game.app.graphics().height())};
      Input::FeedPointerDown(at);
    } else if (f % 15 == 1) {
      Input::FeedPointerUp(Vector2{0, 0});
    }
    game.engine->Step(1.0 / 60.0);
    if (f % 60 == 0) {
      RenderPass::Draw(game.app.graphics());
      game.app.Present();
    }
    if (f == 3600 * 60) oneHour = CurrentKb() / 1024.0;
  }
  double end = CurrentKb() / 1024.0;
  game.engine.reset();
  FileWriter::Flush();
  PreferenceStore::Close();
  std::filesystem::remove_all(store);
  std::printf("memory over long play (offscreen)|%.0f MB after the first tour, %.0f MB at 1 h, %.0f MB at %.1f h|flat|"
              "%+.1f %% from 1 h|within 10 %%\n",
              first, oneHour, end, hours, oneHour > 0 ? (end / oneHour - 1) * 100 : 0.0);
  return 0;
}
