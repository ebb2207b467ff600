// Frame time of the engine beside bare SDL drawing the same textures at the same places, in the
// same run: the showcase screen, the balloon frenzy, the shop, and a screen of 1,000 tinted
// sprites and 20 texts. The baseline is a copy of one engine frame's draw calls (SdlBareLoop), so
// the ratio is what the engine's frame (events, updates, layout, sorting, caches) costs over the
// drawing itself. The CPU columns are the time until the frame's draws are issued, before the
// wait for the renderer: the engine's Step beside the bare loop issuing the same draws.
// --table prints only the CPU figure of the balloon frenzy and the shop, as a row of scripts/bench.
// The still home screen and the frenzy itself (its meter filled, timed over four seconds of its
// rain) are the two screens the browser build's bench/web/frenzy.mjs times, here natively;
// --size WIDTHxHEIGHT gives the screen the browser's canvas has (2360x1640 there).
//
// Every frame waits for the renderer (a pixel read back) and presents: unsynced offscreen OpenGL
// on llvmpipe queues frames and shows a false, low time. Figures are the median and mean of
// several rounds, engine and baseline alternating so that a slow spell of the machine hits both.
//
//   SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/<dir>/bench/tunas_bench_frame [frames-a-round] [--table]
//       [--size WIDTHxHEIGHT]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "arcade/MiniGamePilihBelon.h"
#include "bench/SdlBareLoop.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/Graphics.h"
#include "platform/world/Picture.h"

namespace tunas {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kRounds = 5;
constexpr int kWarmFrames = 30;

// Draws through to the real graphics and, while copying, hands each call to the baseline too.
class CopyingGraphics final : public Graphics {
 public:
  CopyingGraphics(Graphics& inner, SdlBareLoop& bare) : inner_(inner), bare_(bare) {}
  bool copying = false;
  int uncopied = 0;  // calls the baseline has no counterpart for (pixel pictures)

  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void DrawVector(const VectorPicture& p, const Rect& dst, float angle, Color32 tint) override {
    inner_.DrawVector(p, dst, angle, tint);
    if (copying) bare_.AddVector(p, dst, angle, tint);
  }
  void DrawPicture(const Picture& p, const Rect& dst, float angle, Color32 tint) override {
    inner_.DrawPicture(p, dst, angle, tint);
    if (copying) ++uncopied;
  }
  void FillRect(const Rect& dst, Color32 color) override {
    inner_.FillRect(dst, color);
    if (copying) bare_.AddFill(dst, color);
  }
  void DrawText(const std::string& text, const TextStyle& style, const Rect& box) override {
    inner_.DrawText(text, style, box);
    if (copying) bare_.AddText(text, style, box);
  }
  Vector2 MeasureText(const std::string& text, const TextStyle& style, float wrap) override {
    return inner_.MeasureText(text, style, wrap);
  }
  void PrepareText(const std::string& text, const TextStyle& style, const Rect& box) override {
    inner_.PrepareText(text, style, box);
  }

 private:
  Graphics& inner_;
  SdlBareLoop& bare_;
};

// 1,000 sprites of four emoji pictures in a 40 x 25 grid over the screen, each tinted its own
// colour and every fourth one turned; 20 world texts on top.
std::string SpritesScene() {
  static const char* kPictures[] = {"star", "balloon", "butterfly", "strawberry"};
  std::ostringstream y;
  y << "objects:\n  - name: Camera\n    components: [ { Camera: { orthographicSize: 5 } } ]\n";
  char colour[8];
  for (int i = 0; i < 1000; ++i) {
    int col = i % 40, row = i / 40;
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 128 + (i * 37) % 128, 128 + (i * 59) % 128, 128 + (i * 83) % 128);
    y << "  - { name: S" << i << ", position: [" << -8.5 + col * (17.0 / 39) << ", " << -4.6 + row * (9.2 / 24)
      << "], rotation: [0, 0, " << (i % 4 == 0 ? 15 : 0) << "], components: [ { SpriteRenderer: { sprite: pic:"
      << kPictures[i % 4] << ", size: [0.42, 0.42], color: \"" << colour << "\" } } ] }\n";
  }
  for (int i = 0; i < 20; ++i)
    y << "  - { name: T" << i << ", position: [" << -7 + (i % 5) * 3.5 << ", " << 3.6 - (i / 5) * 2.4
      << "], components: [ { TextMesh: { text: \"Teks " << i + 1
      << "\", characterSize: 0.5, color: \"#2b2d42\", sortingOrder: 1 } } ] }\n";
  return y.str();
}

struct Figures {
  double median = 0, mean = 0;
};

Figures Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Figures f;
  f.median = ms[ms.size() / 2];
  f.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  return f;
}

// Both kinds of frame end alike: wait for the renderer, present.
void Finish(SdlApp& app) {
  app.graphics().ReadPixel(0, 0);
  app.Present();
}
// Each returns the milliseconds until its draws were issued.
double EngineFrame(Engine& engine, SdlApp& app) {
  double t = SdlApp::Seconds();
  engine.Step(kStep);
  double issued = (SdlApp::Seconds() - t) * 1e3;
  Finish(app);
  return issued;
}
double BareFrame(SdlBareLoop& bare, SdlApp& app) {
  double t = SdlApp::Seconds();
  bare.Draw();
  double issued = (SdlApp::Seconds() - t) * 1e3;
  Finish(app);
  return issued;
}

// The share of pixels (in %) that differ clearly between two frames: the baseline must draw what
// the engine drew, up to the rounding of raster sizes.
double DifferingPixels(const Picture& a, const Picture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 100;
  std::size_t off = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) {
    Color32 p = a.pixels()[i], q = b.pixels()[i];
    off += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 48;
  }
  return 100.0 * static_cast<double>(off) / static_cast<double>(a.pixels().size());
}

// Fills the balloon game's meter; the next spawn tick starts the frenzy, whose waves of balloons
// fall for five seconds before its big clock. Returns a second into the rain.
bool StartFrenzy(Engine& engine, SdlApp& app) {
  for (int i = 0; i < kWarmFrames; ++i) EngineFrame(engine, app);
  MiniGamePilihBelon* game = nullptr;
  engine.ForEachLiveComponent(false, [&](Component& c) {
    if (auto* found = dynamic_cast<MiniGamePilihBelon*>(&c)) game = found;
  });
  if (!game) return false;
  game->frenzyCounter = game->maxFrenzy;
  for (int i = 0; i < 300 && !game->flagFrenzy; ++i) EngineFrame(engine, app);
  if (!game->flagFrenzy) return false;
  for (int i = 0; i < 60 - kWarmFrames; ++i) EngineFrame(engine, app);
  return true;
}

struct Result {
  Figures frame, bareFrame, cpu, bareCpu;
};

// Opens the scene (open returns false when it cannot), copies one of its frames into the baseline,
// then times both.
bool Measure(const std::string& label, const std::function<bool()>& open, Engine& engine, SdlApp& app, int frames,
             bool quiet, Result& result) {
  if (!open()) {
    std::fprintf(stderr, "%s: cannot be opened\n", label.c_str());
    return false;
  }
  for (int i = 0; i < kWarmFrames; ++i) EngineFrame(engine, app);

  SdlBareLoop bare(app);
  CopyingGraphics copy(app.graphics(), bare);
  Graphics::Install(&copy);
  copy.copying = true;
  engine.Step(kStep);
  copy.copying = false;
  Graphics::Install(&app.graphics());
  auto engineShot = app.graphics().ReadPixels();
  Finish(app);
  bare.Draw();
  auto bareShot = app.graphics().ReadPixels();
  Finish(app);
  for (int i = 0; i < kWarmFrames; ++i) BareFrame(bare, app);

  std::vector<double> engineMs, bareMs, engineCpu, bareCpu;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < frames; ++i) {
      double t = SdlApp::Seconds();
      engineCpu.push_back(EngineFrame(engine, app));
      engineMs.push_back((SdlApp::Seconds() - t) * 1e3);
    }
    for (int i = 0; i < frames; ++i) {
      double t = SdlApp::Seconds();
      bareCpu.push_back(BareFrame(bare, app));
      bareMs.push_back((SdlApp::Seconds() - t) * 1e3);
    }
  }
  result = {Summary(engineMs), Summary(bareMs), Summary(engineCpu), Summary(bareCpu)};
  const Figures &e = result.frame, &b = result.bareFrame;
  if (quiet) return true;
  std::printf("%-26s %6d   %7.3f %7.3f   %7.3f %7.3f   %5.2f %5.2f   %7.3f %7.3f %5.2f   %5.2f%%\n", label.c_str(),
              bare.items(), e.median, e.mean, b.median, b.mean, e.median / b.median, e.mean / b.mean,
              result.cpu.median, result.bareCpu.median, result.cpu.median / result.bareCpu.median,
              DifferingPixels(*engineShot, *bareShot));
  if (copy.uncopied > 0) std::printf("  (%d pixel-picture draws have no baseline counterpart)\n", copy.uncopied);
  return true;
}

}  // namespace
}  // namespace tunas

int main(int argc, char** argv) {
  using namespace tunas;
  bool table = false;
  int frames = 200;
  SdlApp::Options options{.headless = true};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--table"))
      table = true;
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
             std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2)
      ++i;
    else
      frames = std::max(10, std::atoi(argv[i]));
  }
  options.width = options.width > 0 ? std::max(16, options.width) : 0;
  options.height = options.height > 0 ? std::max(16, options.height) : 0;
  SdlApp app;
  std::string error;
  if (!app.Open(options, error)) {
    std::fprintf(stderr, "tunas_bench_frame: %s\n", error.c_str());
    return 1;
  }
  Log::SetEcho(false);
  RegisterAll(Registry::Get());
  AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
  Engine engine;
  InstallSystems(engine);
  if (!SceneLoader::Install(engine, error)) {
    std::fprintf(stderr, "tunas_bench_frame: %s\n", error.c_str());
    return 1;
  }
  auto activate = [&engine](SceneLoader::Result loaded) {
    if (!loaded.scene) return false;
    engine.ActivateScene(std::move(loaded.scene));
    return true;
  };
  auto build = [&engine](const char* name) { return [&engine, name] { return engine.LoadNow(name); }; };

  Result frenzy, shop, other;
  if (table) {
    bool ok = Measure("balloon frenzy", build("pecahkan belon"), engine, app, frames, true, frenzy) &&
              Measure("shop", build("kedai"), engine, app, frames, true, shop);
    if (!ok) return 1;
    std::printf("engine CPU per frame before the sync (balloon frenzy / shop)|%.3f / %.3f ms|"
                "a bare loop issuing the same draws %.3f / %.3f ms|%.2f / %.2f x|3.00 x\n",
                frenzy.cpu.median, shop.cpu.median, frenzy.bareCpu.median, shop.bareCpu.median,
                frenzy.cpu.median / frenzy.bareCpu.median, shop.cpu.median / shop.bareCpu.median);
    return 0;
  }
  std::printf("frame times in ms: %s, %d x %d, %d rounds of %d frames each\n", app.Describe().c_str(),
              app.graphics().width(), app.graphics().height(), kRounds, frames);
  std::printf("%-26s %6s   %15s   %15s   %11s   %21s   %s\n", "", "draws", "engine", "bare SDL", "ratio",
              "CPU before the sync", "pixels");
  std::printf("%-26s %6s   %7s %7s   %7s %7s   %5s %5s   %7s %7s %5s   %s\n", "scene", "", "median", "mean", "median",
              "mean", "med", "mean", "engine", "bare", "ratio", "differing");
  bool ok = Measure("showcase", [&] { return activate(SceneLoader::LoadFile("scenes/showcase.yaml", "showcase")); },
                    engine, app, frames, false, other);
  ok = Measure("balloon frenzy", build("pecahkan belon"), engine, app, frames, false, frenzy) && ok;
  ok = Measure("shop", build("kedai"), engine, app, frames, false, shop) && ok;
  ok = Measure("home", build("home"), engine, app, frames, false, other) && ok;
  // The frenzy rains for five seconds; four of them are timed (the engine's frames only step it).
  ok = Measure("frenzy, meter filled", [&] { return engine.LoadNow("pecahkan belon") && StartFrenzy(engine, app); },
               engine, app, 240 / kRounds, false, other) && ok;
  ok = Measure("1000 sprites + 20 texts", [&] { return activate(SceneLoader::LoadText(SpritesScene(), "sprites")); },
               engine, app, frames, false, other) && ok;
  if (!Log::Errors().empty()) {
    for (const auto& e : Log::Errors()) std::fprintf(stderr, "error: %s\n", e.c_str());
    return 1;
  }
  return ok ? 0 : 1;
}
