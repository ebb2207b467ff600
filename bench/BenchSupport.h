// What the benchmarks share: the game's engine on SDL (windowed when a display is there and the
// offscreen driver is not asked for, else offscreen), a median, the process's peak memory, and
// running this same program again as a child to measure a figure in a process of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"

namespace tunas::bench {

// SdlApp, registry, content and engine, as `tunas` sets them up.
struct Game {
  SdlApp app;
  std::unique_ptr<Engine> engine;
  bool Open(bool windowed, std::string& error);
  bool Load(const std::string& scene);  // a build-list scene, now
  // One frame as the windowed game makes it: a new scene's pictures rasterised ahead (with a
  // window, as the game does), step, draw, wait for the renderer, present.
  void Frame(double seconds = 1.0 / 60.0);
  std::uint64_t preparedScene = 0;
};

// Runs `frame` and says whether it was steady as the steady-frame test counts one: no object made,
// freed, activated or enabled and no picture rasterised at a size it had not been drawn at. A frame
// that brings something new (a balloon, a card's next syllable) makes what it shows.
template <class F>
bool RunSteady(Game& game, F&& frame) {
  const std::uint64_t version = Object::treeVersion();
  const std::int64_t rasters = game.app.graphics().counters().vectorRasters;
  frame();
  return Object::treeVersion() == version && game.app.graphics().counters().vectorRasters == rasters;
}

bool WantWindow();  // DISPLAY set and SDL_VIDEODRIVER not offscreen
double Median(std::vector<double> v);
long PeakKb();     // VmHWM of this process
long CurrentKb();  // VmRSS of this process
// Runs this program with `args`; the peak memory in KB the child said with SayPeak, or -1 when it
// failed.
long RunChild(const char* self, const std::vector<std::string>& args);
void SayPeak();
// The scenes of the build list but the preloader (it only waits and moves on).
std::vector<std::string> TourScenes(const Engine& engine);

}  // namespace tunas::bench
