// Time to the first complete frame of home, as `tunas --scene home` starts (SDL, window, store,
// content, the scene, its first frame drawn and presented), beside a bare SDL program that opens
// the same window and shows one picture. Each is a fresh process, timed from its start until it has
// presented; five of each, alternating; medians. Windowed under Xvfb, else offscreen.
//
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/tunas_bench_firstpaint
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SdlBareLoop.h"
#include "platform/content/AssetLibrary.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/VectorPicture.h"

using namespace tunas;
using namespace tunas::bench;

namespace {

constexpr int kRounds = 5;

int Home() {
  Game game;
  std::string error;
  if (!game.Open(WantWindow(), error)) return 1;
  auto dir = std::filesystem::temp_directory_path() / "tunas_bench_firstpaint";
  PreferenceStore::Open(dir.string());
  if (!game.Load("home")) return 1;
  game.Frame();
  return 0;
}

int Floor() {
  SdlApp app;
  std::string error;
  if (!app.Open({.headless = !WantWindow()}, error)) return 1;
  AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
  auto path = AssetLibrary::Resolve("art", "bg_home");
  auto picture = path ? VectorPicture::Load(*path) : nullptr;
  if (!picture) return 1;
  SdlBareLoop bare(app);
  bare.AddVector(*picture, {0, 0, 1280, 720}, 0, Color32{255, 255, 255, 255});
  bare.Draw();
  app.graphics().ReadPixel(0, 0);
  app.Present();
  return 0;
}

double Timed(const char* self, const char* what) {
  double t = SdlApp::Seconds();
  if (RunChild(self, {what}) < 0) return -1;
  return SdlApp::Seconds() - t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (!std::strcmp(argv[1], "--home") || !std::strcmp(argv[1], "--floor"))) {
    int status = !std::strcmp(argv[1], "--home") ? Home() : Floor();
    SayPeak();
    return status;
  }
  std::vector<double> home, floor;
  for (int round = 0; round < kRounds; ++round) {
    double h = Timed(argv[0], "--home"), f = Timed(argv[0], "--floor");
    if (h < 0 || f < 0) {
      std::fprintf(stderr, "tunas_bench_firstpaint: a run failed\n");
      return 1;
    }
    home.push_back(h);
    floor.push_back(f);
  }
  double h = Median(home), f = Median(floor);
  std::printf("first paint of home (%s)|%.3f s|bare SDL showing one picture %.3f s|%.2f x|0.12 s\n",
              WantWindow() ? "windowed" : "offscreen", h, f, h / f);
  return 0;
}
