// Texts rendered (rasterised by SDL_ttf) and pictures rasterised in steady and animating frames:
// each scene of the tour plays 2 s, then 120 more frames are counted, drawn as the windowed game
// draws them. The floor is 0: a frame that changes no text shows cached textures, scaled if need be.
// Frames that bring something new (a card's next syllable, a question's pictures) render what
// they bring once; those renders are counted apart and named in the row.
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
  std::int64_t worst = 0, total = 0, arriving = 0;  // steady: in the worst scene, in all; in frames that bring something
  std::string worstScene;
  for (const std::string& scene : TourScenes(*game.engine)) {
    if (!game.Load(scene)) return 1;
    for (int i = 0; i < 120; ++i) game.Frame();
    std::int64_t t = 0, r = 0, newT = 0;
    int steady = 0;
    for (int i = 0; i < 120; ++i) {
      const std::int64_t texts = n.textRenders, rasters = n.vectorRasters;
      const bool still = RunSteady(game, [&] { game.Frame(); });
      (still ? t : newT) += n.textRenders - texts;
      r += n.vectorRasters - rasters;
      steady += still;
    }
    if (verbose)
      std::printf("  %-24s %4lld text renders in %3d steady frames; %4lld in frames that bring something, %4lld picture rasters\n",
                  scene.c_str(), static_cast<long long>(t), steady, static_cast<long long>(newT), static_cast<long long>(r));
    total += t;
    arriving += newT;
    if (t > worst) worst = t, worstScene = scene;
  }
  std::printf("text renders in 120 steady or animating frames (worst scene%s%s; %lld in all scenes; %lld more in frames that bring something new)|%lld|0|-|0\n",
              worstScene.empty() ? ": none" : ": ", worstScene.c_str(), static_cast<long long>(total),
              static_cast<long long>(arriving), static_cast<long long>(worst));
  return 0;
}
