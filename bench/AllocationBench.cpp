// Heap allocations in a steady frame of every scene: each scene of the tour plays 2 s, then the
// allocations of the steady frames among 120 more engine steps (no input; the engine's own frame)
// are counted by this program's operator new. A frame that makes or frees an object, or
// rasterises a picture at a new size, allocates for what it brings and is not a steady one. The
// floor is 0. --verbose lists every scene; --where SCENE
// prints the places that allocate in 1,200 frames of that scene that make or free no object (the
// calls that lead to them).
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/tunas_bench_alloc [--verbose | --where SCENE]
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "bench/BenchSupport.h"

namespace {
std::atomic<long long> allocations{0};

// --where: the call stacks of the allocations, as offsets in this program.
constexpr int kDepth = 12;
struct Stack {
  void* frames[kDepth];
  int n;
};
bool tracing = false;
Stack traced[4096];
std::atomic<int> tracedCount{0};

void Trace() {
  int i = tracedCount++;
  if (i >= 4096) return;
  tracing = false;  // backtrace may allocate the first time
  traced[i].n = backtrace(traced[i].frames, kDepth);
  tracing = true;
}
}  // namespace

// Kept out of line: inlined into their callers, GCC takes this malloc and free for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  if (tracing) Trace();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace tunas;
using namespace tunas::bench;

namespace {
// The traced stacks, most frequent first, each frame named by addr2line.
void PrintTraces(const char* self) {
  std::map<std::string, int> counts;
  int n = std::min(tracedCount.load(), 4096);
  for (int i = 0; i < n; ++i) {
    std::string key;
    for (int f = 1; f < traced[i].n; ++f) {  // past Trace
      Dl_info info;
      if (!dladdr(traced[i].frames[f], &info) || !info.dli_fbase) continue;
      char hex[32];
      std::snprintf(hex, sizeof hex, "%#lx ",
                    static_cast<unsigned long>(reinterpret_cast<char*>(traced[i].frames[f]) -
                                               static_cast<char*>(info.dli_fbase) - 1));
      key += hex;
    }
    ++counts[key];
  }
  std::multimap<int, std::string, std::greater<>> ranked;
  for (auto& [key, count] : counts) ranked.emplace(count, key);
  int shown = 0;
  for (auto& [count, key] : ranked) {
    if (++shown > 12) break;
    std::printf("%d allocations from:\n", count);
    std::string command = std::string("addr2line -C -f -i -p -e '") + self + "' " + key;
    if (FILE* out = popen(command.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, out))
        if (!std::strstr(line, "??")) std::printf("    %s", line);
      pclose(out);
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  bool verbose = argc > 1 && !std::strcmp(argv[1], "--verbose");
  const char* where = argc > 2 && !std::strcmp(argv[1], "--where") ? argv[2] : nullptr;
  Game game;
  std::string error;
  if (!game.Open(false, error)) {
    std::fprintf(stderr, "tunas_bench_alloc: %s\n", error.c_str());
    return 1;
  }
  double worst = -1, best = -1;
  std::string worstScene;
  for (const std::string& scene : TourScenes(*game.engine)) {
    if (where && scene != where) continue;
    if (!game.Load(scene)) return 1;
    for (int i = 0; i < 120; ++i) game.Frame();
    long long allocated = 0;
    int steady = 0;
    for (int i = 0; i < (where ? 1200 : 120); ++i) {
      const int traced = tracedCount.load();
      const long long before = allocations.load();
      tracing = where != nullptr;
      const bool still = RunSteady(game, [&] { game.engine->Step(1.0 / 60.0); });
      tracing = false;
      if (!still) {
        tracedCount = std::min(traced, 4096);
        continue;
      }
      allocated += allocations.load() - before;
      ++steady;
    }
    const double perFrame = steady ? static_cast<double>(allocated) / steady : 0;
    if (verbose) std::printf("  %-24s %8.2f allocations a frame in %3d steady frames\n", scene.c_str(), perFrame, steady);
    if (perFrame > worst) worst = perFrame, worstScene = scene;
    if (best < 0 || perFrame < best) best = perFrame;
  }
  if (where) {
    PrintTraces(argv[0]);
    return 0;
  }
  std::printf("allocations in a steady frame (engine step, no input; fewest to most%s%s)|%g to %g|0|-|0\n",
              worst > 0 ? ", most in " : "", worst > 0 ? worstScene.c_str() : "", best, worst);
  return 0;
}
