// Peak memory of a tour of every screen (each scene played and drawn for two seconds, as the game
// draws it), beside the floor: a bare SDL program with the same window, renderer, font and mixer
// that shows one picture and one text. Each figure is the peak resident memory of a process of its
// own (the tour and the floor alternate, three of each; medians). With a display (Xvfb) it measures
// windowed, else offscreen. --verbose plays the tour once and lists for each scene the time from
// asking for it to its first frame shown (load and first frame), its texture bytes and resident
// memory: after its two seconds, right after it loaded, its peak while it loaded, in its first
// frame (where a new scene's pictures and texts are made) and in the frames after, and how much of
// it is anonymous (heap, textures) rather than mapped files (code).
//
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/tunas_bench_memory
//   SDL_VIDEODRIVER=offscreen build/release/bench/tunas_bench_memory
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SdlBareLoop.h"
#include "platform/content/AssetLibrary.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/VectorPicture.h"

using namespace tunas;
using namespace tunas::bench;

namespace {

constexpr int kFramesPerScene = 120;
constexpr int kRounds = 3;

// The peak resident memory starts again from the current (Linux: clear_refs 5).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

long RollupKb(const char* field) {  // of /proc/self/smaps_rollup
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

int Tour(bool verbose) {
  Game game;
  std::string error;
  if (!game.Open(WantWindow(), error)) {
    std::fprintf(stderr, "tour: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& scene : TourScenes(*game.engine)) {
    if (verbose) ResetPeak();
    double start = SdlApp::Seconds();
    if (!game.Load(scene)) return 1;
    long loaded = CurrentKb(), loadPeak = PeakKb();
    if (verbose) ResetPeak();
    game.Frame();
    double switched = SdlApp::Seconds() - start;
    long firstPeak = verbose ? PeakKb() : 0;
    if (verbose) ResetPeak();
    for (int i = 1; i < kFramesPerScene; ++i) game.Frame();
    if (verbose)
      std::printf("  %-24s switch %5.1f ms, textures %5.1f MB, resident %6.1f MB (loaded %6.1f; peak of the load %6.1f, of the first frame %6.1f, after it %6.1f; anonymous %5.1f)\n",
                  scene.c_str(), switched * 1e3, static_cast<double>(game.app.graphics().cachedBytes()) / 1e6,
                  CurrentKb() / 1e3, loaded / 1e3, loadPeak / 1e3, firstPeak / 1e3, PeakKb() / 1e3, RollupKb("Anonymous:") / 1e3);
  }
  return 0;
}

int Floor() {
  SdlApp app;
  std::string error;
  if (!app.Open({.headless = !WantWindow()}, error)) {
    std::fprintf(stderr, "floor: %s\n", error.c_str());
    return 1;
  }
  AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
  auto path = AssetLibrary::Resolve("pic", "star");
  auto picture = path ? VectorPicture::Load(*path) : nullptr;
  if (!picture) return 1;
  SdlBareLoop bare(app);
  bare.AddFill({0, 0, 1280, 720}, Color32{250, 240, 220, 255});
  bare.AddVector(*picture, {540, 200, 200, 200}, 0, Color32{255, 255, 255, 255});
  bare.AddText("Tunas", TextStyle{}, {440, 450, 400, 80});
  for (int i = 0; i < kFramesPerScene; ++i) {
    bare.Draw();
    app.graphics().ReadPixel(0, 0);
    app.Present();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (!std::strcmp(argv[1], "--tour") || !std::strcmp(argv[1], "--floor"))) {
    int status = !std::strcmp(argv[1], "--tour") ? Tour(false) : Floor();
    SayPeak();
    return status;
  }
  if (argc > 1 && !std::strcmp(argv[1], "--verbose")) return Tour(true);
  std::vector<double> tour, floor;
  for (int round = 0; round < kRounds; ++round) {
    long t = RunChild(argv[0], {"--tour"});
    long f = RunChild(argv[0], {"--floor"});
    if (t < 0 || f < 0) {
      std::fprintf(stderr, "tunas_bench_memory: a run failed\n");
      return 1;
    }
    tour.push_back(t / 1024.0);
    floor.push_back(f / 1024.0);
  }
  double t = Median(tour), f = Median(floor);
  std::printf("peak memory, tour of every screen (%s)|%.0f MB|bare SDL + GL + ttf + mixer %.0f MB|%.2f x|1.20 x\n",
              WantWindow() ? "windowed" : "offscreen", t, f, t / f);
  return 0;
}
