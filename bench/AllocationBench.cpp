// Heap allocations in a steady frame of every scene: each scene of the tour plays 2 s, then the
// allocations of 120 more engine steps (no input, no drawing: the engine's own frame) are counted
// by this program's operator new. The floor is 0.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/tunas_bench_alloc [--verbose]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bench/BenchSupport.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace tunas;
using namespace tunas::bench;

int main(int argc, char** argv) {
  bool verbose = argc > 1 && !std::strcmp(argv[1], "--verbose");
  Game game;
  std::string error;
  if (!game.Open(false, error)) {
    std::fprintf(stderr, "tunas_bench_alloc: %s\n", error.c_str());
    return 1;
  }
  long long worst = -1, best = -1;
  std::string worstScene;
  for (const std::string& scene : TourScenes(*game.engine)) {
    if (!game.Load(scene)) return 1;
    for (int i = 0; i < 120; ++i) game.Frame();
    long long before = allocations.load();
    for (int i = 0; i < 120; ++i) game.engine->Step(1.0 / 60.0);
    long long perFrame = (allocations.load() - before) / 120;
    if (verbose) std::printf("  %-24s %5lld allocations a frame\n", scene.c_str(), perFrame);
    if (perFrame > worst) worst = perFrame, worstScene = scene;
    if (best < 0 || perFrame < best) best = perFrame;
  }
  std::printf("allocations in a steady frame (engine step, no input; fewest to most, most in %s)|%lld to %lld|0|-|0\n",
              worstScene.c_str(), best, worst);
  return 0;
}
