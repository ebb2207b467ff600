// A steady frame of every screen (no input, the screen drawn) allocates nothing and renders no
// text: what a screen needs is made when it opens or when something comes, never again frame
// after frame. This program counts its own operator new, so it is a test program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlGraphics.h"
#include "tests/support/EngineTest.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// Every form of new and delete is replaced, so that memory from one is never freed by another's.
// Kept out of line: inlined into their callers, GCC takes this malloc and free for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t a) {
  ++allocations;
  std::size_t align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tunas::test {
namespace {

// The screens are shared out among a few tests, so that each stays well inside a test's time on a
// slow machine and ctest can run them side by side.
constexpr int kShares = 6;

class SteadyFrameTest : public EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  SteadyFrameTest() {
    std::string error;
    opened = app.Open({.headless = true}, error);
    EXPECT_TRUE(opened) << error;
    if (opened && !SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
  }
  void Frame() {
    Step();  // updates and draws
    app.Present();
  }
  SdlApp app;
  bool opened = false;
};

// A steady frame is one in which no object or component is made, freed, activated or enabled and
// no picture is rasterised at a size it had not been drawn at: what spawns (a balloon, a new word)
// is made when it comes, and every other frame, animating or not, reuses what is there.
TEST_P(SteadyFrameTest, EveryScreenDrawsItsSteadyFramesWithoutAllocatingOrRenderingText) {
  ASSERT_TRUE(opened);
  const auto& screens = engine->buildList();
  ASSERT_GT(screens.size(), static_cast<size_t>(kShares));
  for (size_t index = static_cast<size_t>(GetParam()); index < screens.size(); index += kShares) {
    const auto& entry = screens[index];
    if (entry.name == "preloader") continue;  // it only waits and moves on
    SCOPED_TRACE(entry.name);
    Random::Seed(7);  // the same spawns and catches on every run
    ASSERT_TRUE(engine->LoadNow(entry.name));
    for (int i = 0; i < 120; ++i) Frame();  // the screen has opened; a card is still building its word
    long long allocated = 0;
    std::int64_t rendered = 0;
    int steady = 0;
    for (int i = 0; i < 60; ++i) {
      const std::uint64_t version = Object::treeVersion();
      const long long before = allocations.load();
      const SdlGraphics::Counters counted = app.graphics().counters();
      Frame();
      if (Object::treeVersion() != version || app.graphics().counters().vectorRasters != counted.vectorRasters) continue;
      ++steady;
      allocated += allocations.load() - before;
      rendered += app.graphics().counters().textRenders - counted.textRenders;
    }
    EXPECT_GE(steady, 30) << "steady frames of 60 in " << entry.name;
    EXPECT_EQ(allocated, 0) << "allocations in " << steady << " steady frames of " << entry.name;
    EXPECT_EQ(rendered, 0) << "text renders in " << steady << " steady frames of " << entry.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Share, SteadyFrameTest, ::testing::Range(0, kShares));

}  // namespace
}  // namespace tunas::test
