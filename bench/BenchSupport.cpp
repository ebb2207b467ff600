/*
 * Runs the game for the benchmarks and reads the process's memory figures. Open builds the engine,
 * so it must succeed before Load or Frame is called. RunChild and SayPeak are the two ends of a
 * one-line text exchange: the child prints its peak and the parent picks it out of the output.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/RegisterAll.h"
#include "platform/content/AssetLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/world/RenderPass.h"

namespace tunas::bench {

bool WantWindow() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return std::getenv("DISPLAY") && !(driver && std::strcmp(driver, "offscreen") == 0);
}

bool Game::Open(bool windowed, std::string& error) {
  Log::SetEcho(false);
  if (!app.Open({.headless = !windowed}, error)) return false;
  RegisterAll(Registry::Get());
  AssetLibrary::Configure(TUNAS_CONTENT_DIR, TUNAS_ASSET_DIR);
  engine = std::make_unique<Engine>();
  InstallSystems(*engine);
  RenderPass::SetDrawEveryFrame(true);
  return SceneLoader::Install(*engine, error);
}

bool Game::Load(const std::string& scene) { return engine->LoadNow(scene); }

void Game::Frame(double seconds) {
  // The activation count changes with each new scene, so the preparation runs once per scene and
  // not on every frame.
  if (!app.headless() && engine->sceneActivations() != preparedScene) {
    preparedScene = engine->sceneActivations();
    app.PrepareFrame();
  }
  engine->Step(seconds);
  // The pixel's value is dropped; reading it makes the program wait for the drawing, so a timed
  // frame includes that work.
  app.graphics().ReadPixel(0, 0);
  app.Present();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // An even count gives the upper of the two middle values: 1, 2, 3, 4 yields index 2, which is 3.
  return v[v.size() / 2];
}

namespace {
long StatusKb(const char* field) {
  // A line such as "VmRSS:  5120 kB" gives 5120, since atol skips the blanks and stops at the
  // unit. A field that is not found gives -1.
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}
}  // namespace

long PeakKb() { return StatusKb("VmHWM:"); }
long CurrentKb() { return StatusKb("VmRSS:"); }

long RunChild(const char* self, const std::vector<std::string>& args) {
  // The child says its own peak: a spawned child's rusage counts the parent's memory before exec.
  std::string command = std::string("'") + self + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1;
  long peak = -1;
  char line[256];
  while (std::fgets(line, sizeof line, out))
    if (std::strncmp(line, "peak-kb ", 8) == 0) peak = std::atol(line + 8);
  // A reported peak counts only if the child also exits with 0.
  return pclose(out) == 0 ? peak : -1;
}

// RunChild matches the first 8 characters, "peak-kb ", so both must change together.
void SayPeak() { std::printf("peak-kb %ld\n", PeakKb()); }

std::vector<std::string> TourScenes(const Engine& engine) {
  std::vector<std::string> out;
  for (const BuildEntry& e : engine.buildList())
    if (e.name != "preloader") out.push_back(e.name);
  return out;
}

}  // namespace tunas::bench
