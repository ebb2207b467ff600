// Time to the first complete frame of home on screen, as `tunas --scene home` starts (SDL, window,
// store, content, the scene, its first frame drawn and shown: in software while the renderer is
// still being made where the window allows, else by the renderer: the game's own start-up code,
// which opens the mixer only after the renderer's first frame), beside a bare SDL program that opens the same window,
// renderer and mixer (its libraries loaded and the device opened before it draws) and shows one picture
// (home's background, at the window's size) and one text, one step after the other as a plain SDL
// program does (the game makes its renderer on a thread while home loads and rasterises). Each is
// a fresh process, timed from just before it is started until it has presented; its teardown is
// not counted. Five of each, alternating (or as many as the first argument says); medians.
// Windowed under Xvfb, else offscreen. The steps of each start go to standard error, the table's row to standard output.
// Windowed, this program keeps a connection to the display while it runs, as a desktop's own
// programs do: an X server left without clients resets itself, and the next program to connect
// waits for it (up to about 40 ms under Xvfb), which no start on a desktop pays.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/tunas_bench_firstpaint
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/Game.h"
#include "bench/BenchSupport.h"
#include "bench/SdlBareLoop.h"
#include "platform/content/AssetLibrary.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/VectorPicture.h"

using namespace tunas;

namespace {

// A child's steps, each the SdlApp::Seconds() it ended at: "step NAME SECONDS" lines.
void Say(const char* step, double at) { std::printf("step %s %.6f\n", step, at); }

int Home() {
  Say("main", SdlApp::Seconds());
  Options options;
  options.scene = "home";
  options.dataDir = (std::filesystem::temp_directory_path() / "tunas_bench_firstpaint").string();
  options.contentDir = TUNAS_CONTENT_DIR;
  options.assetDir = TUNAS_ASSET_DIR;
  Log::SetEcho(false);
  tunas::Game game(std::move(options));
  if (!game.Start() || !game.Frame()) return 1;
  const tunas::Game::StartTimes& t = game.startTimes();
  Say("sdl", t.sdlOpen);
  Say("scene", t.sceneLoaded);
  Say("pictures", t.prepared);
  Say("renderer", t.rendererMade);
  // How long the start waited for the renderer (none when it was made first).
  Say("waited", t.awaited > 0 ? t.rendererMade - t.awaited : 0);
  Say("ready", t.ready);
  // The complete home is first seen drawn in software, where it can be, then the renderer draws it.
  Say("painted", t.shownAside > 0 ? t.shownAside : t.shown);
  Say("shown", t.shown);
  // The game opens its mixer after the first frame: how long its first sounds wait for it.
  while (t.soundOpened == 0 && SdlApp::Seconds() - t.shown < 2)
    if (!game.Frame()) return 1;
  if (t.soundOpened > 0) Say("sound", t.soundOpened);
  return 0;
}

int Floor() {
  Say("main", SdlApp::Seconds());
  Log::SetEcho(false);
  SdlApp app;
  std::string error;
  if (!app.Open({.headless = !bench::WantWindow()}, error)) return 1;
  Say("sdl", SdlApp::Seconds());
  AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
  auto path = AssetLibrary::Resolve("art", "bg_home");
  auto picture = path ? VectorPicture::Load(*path) : nullptr;
  if (!picture) return 1;
  const float w = static_cast<float>(app.graphics().width()), h = static_cast<float>(app.graphics().height());
  SdlBareLoop bare(app);
  bare.AddVector(*picture, {0, 0, w, h}, 0, Color32{255, 255, 255, 255});
  bare.AddText("Tunas", TextStyle{.pixelSize = 48, .color = Color32{43, 95, 138, 255}}, {0, 0, w, h / 4});
  Say("scene", SdlApp::Seconds());
  Say("ready", SdlApp::Seconds());
  bare.Draw();
  app.Present();
  Say("painted", SdlApp::Seconds());
  Say("shown", SdlApp::Seconds());
  return 0;
}

// Runs this program with `what`; each step's seconds from just before the start, or empty when
// the run failed.
std::map<std::string, double> Timed(const char* self, const char* what) {
  std::string command = std::string("'") + self + "' " + what;
  double start = SdlApp::Seconds();
  FILE* out = popen(command.c_str(), "r");
  if (!out) return {};
  std::map<std::string, double> steps;
  char line[256], name[64];
  double at = 0;
  while (std::fgets(line, sizeof line, out))
    if (std::sscanf(line, "step %63s %lf", name, &at) == 2) steps[name] = std::strcmp(name, "waited") ? at - start : at;
  if (pclose(out) != 0 || !steps.count("shown")) return {};
  return steps;
}

using Runs = std::map<std::string, std::vector<double>>;

// Each step as the median time it ended at, and the median of its own length (from the step
// before it in `order`).
void SaySteps(const char* who, Runs& runs, const std::vector<const char*>& order, const char* legend) {
  std::fprintf(stderr, "%s:", who);
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::vector<double> lengths;
    for (std::size_t r = 0; r < runs[order[i]].size(); ++r)
      lengths.push_back(runs[order[i]][r] - (i ? runs[order[i - 1]][r] : 0));
    std::fprintf(stderr, "  %s %.3f s (+%.3f)", order[i], bench::Median(runs[order[i]]), bench::Median(lengths));
  }
  std::fprintf(stderr, "   [%s]\n", legend);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (!std::strcmp(argv[1], "--home") || !std::strcmp(argv[1], "--floor")))
    return !std::strcmp(argv[1], "--home") ? Home() : Floor();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const bool connected = bench::WantWindow() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  Runs home, floor;
  for (int round = 0; round < rounds; ++round) {
    auto h = Timed(argv[0], "--home"), f = Timed(argv[0], "--floor");
    if (h.empty() || f.empty()) {
      std::fprintf(stderr, "tunas_bench_firstpaint: a run failed\n");
      return 1;
    }
    for (auto& [step, at] : h) home[step].push_back(at);
    for (auto& [step, at] : f) floor[step].push_back(at);
  }
  if (connected) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SaySteps("home ", home, {"main", "sdl", "scene", "pictures", "painted", "ready", "shown"},
           "main: started; sdl: SDL (the window and its renderer made aside); scene: store, content, home loaded; "
           "pictures: home rasterised; painted: home drawn in software and shown, once the window is up; "
           "ready: the renderer made and its details read; shown: the renderer's first frame, the pictures uploaded");
  std::vector<double> making;
  for (std::size_t r = 0; r < home["renderer"].size(); ++r) making.push_back(home["renderer"][r] - home["sdl"][r]);
  std::fprintf(stderr, "       renderer made %.3f s (+%.3f after sdl), pictures waited %.3f s for it   [made on its own thread, from the window on]\n",
               bench::Median(home["renderer"]), bench::Median(making), bench::Median(home["waited"]));
  if (home["sound"].size() == home["shown"].size()) {
    std::vector<double> late;
    for (std::size_t r = 0; r < home["sound"].size(); ++r) late.push_back(home["sound"][r] - home["shown"][r]);
    std::fprintf(stderr, "       sound open %.3f s (+%.3f after shown)   [its libraries loaded aside once the frame is up]\n",
                 bench::Median(home["sound"]), bench::Median(late));
  }
  SaySteps("floor", floor, {"main", "sdl", "scene", "ready", "shown"},
           "main: started; sdl: SDL, window, renderer, mixer; scene, ready: picture and text made; shown: drawn");
  double h = bench::Median(home["painted"]), f = bench::Median(floor["painted"]);
  std::printf("first paint of home (%s)|%.3f s|bare SDL showing one picture %.3f s|%.2f x|0.12 s\n",
              bench::WantWindow() ? "windowed" : "offscreen", h, f, h / f);
  return 0;
}
