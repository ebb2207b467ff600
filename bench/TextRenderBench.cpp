// Texts rendered (rasterised by SDL_ttf) and pictures rasterised in steady and animating frames:
// each scene of the tour plays 2 s, then 120 more frames are counted, drawn as the windowed game
// draws them. The floor is 0: a frame that changes no text shows cached textures, scaled if need be.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/tunas_bench_text [--verbose]
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/sdl/SdlGraphics.h"

using namespace tunas;
using namespace tunas::bench;

int main(int argc, char** argv) {
  bool verbose = argc > 1 && !std::strcmp(argv[1], "--verbose");
  Game game;
  std::string error;
  if (!game.Open(false, error)) {
    std::fprintf(stderr, "tunas_bench_text: %s\n", error.c_str());
    return 1;
  }
  const SdlGraphics::Counters& n = game.app.graphics().counters();
  std::int64_t worst = 0, total = 0;  // in the worst scene; in all of them
  std::string worstScene;
  for (const std::string& scene : TourScenes(*game.engine)) {
    if (!game.Load(scene)) return 1;
    for (int i = 0; i < 120; ++i) game.Frame();
    std::int64_t texts = n.textRenders, rasters = n.vectorRasters;
    for (int i = 0; i < 120; ++i) game.Frame();
    std::int64_t t = n.textRenders - texts, r = n.vectorRasters - rasters;
    if (verbose) std::printf("  %-24s %4lld text renders, %4lld picture rasters in 120 frames\n", scene.c_str(),
                             static_cast<long long>(t), static_cast<long long>(r));
    total += t;
    if (t > worst) worst = t, worstScene = scene;
  }
  std::printf("text renders in 120 steady or animating frames (worst scene%s%s; %lld in all scenes)|%lld|0|-|0\n",
              worstScene.empty() ? "" : ": ", worstScene.c_str(), static_cast<long long>(total),
              static_cast<long long>(worst));
  return 0;
}
