// What one resume of a timed routine costs the engine's scheduler, beside two floors measured in
// the same run on bare C++20 coroutines: a time-ordered heap of waiting routines, and a plain FIFO
// of routines that resume every frame. 1,000 routines wait 0.1 to 1.0 s each, over and over, for
// 60 s of game time at 60 frames a second; figures are nanoseconds per resume (medians of rounds).
//
//   build/release/bench/tunas_bench_routine
#include <coroutine>
#include <cstdio>
#include <deque>
#include <queue>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

using namespace tunas;
using namespace tunas::bench;

namespace {

constexpr int kRoutines = 1000;
constexpr int kFrames = 3600;
constexpr int kRounds = 3;
constexpr std::int64_t kFrameUs = 16667;

float WaitOf(int i) { return 0.1f + 0.1f * static_cast<float>(i % 10); }

// --- the engine's routines ---
struct Owner : Component {};
long long engineResumes = 0;
Routine Waiting(int i) {
  for (;;) {
    co_await Wait(WaitOf(i));
    ++engineResumes;
  }
}

double EngineNs() {
  Engine engine;
  auto* owner = GameObject::Create("Routines")->AddComponent<Owner>();
  for (int i = 0; i < kRoutines; ++i) owner->StartCoroutine(Waiting(i));
  engineResumes = 0;
  double t = SdlApp::Seconds();
  for (int f = 0; f < kFrames; ++f) engine.Step(1.0 / 60.0);
  return (SdlApp::Seconds() - t) * 1e9 / static_cast<double>(engineResumes);
}

// --- bare coroutines ---
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
};
struct Sleeper {
  std::int64_t due;
  std::coroutine_handle<> h;
  bool operator<(const Sleeper& o) const { return due > o.due; }
};
std::priority_queue<Sleeper> heap;
std::deque<std::coroutine_handle<>> fifo;
std::int64_t nowUs = 0;
long long bareResumes = 0;

struct SleepFor {
  std::int64_t us;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { heap.push({nowUs + us, h}); }
  void await_resume() const noexcept {}
};
struct NextTurn {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { fifo.push_back(h); }
  void await_resume() const noexcept {}
};

Bare Sleeping(int i, bool* stop) {
  while (!*stop) {
    co_await SleepFor{static_cast<std::int64_t>(WaitOf(i) * 1e6f)};
    ++bareResumes;
  }
}
Bare Turning(bool* stop) {
  while (!*stop) {
    co_await NextTurn{};
    ++bareResumes;
  }
}

double HeapNs() {
  bool stop = false;
  nowUs = 0;
  bareResumes = 0;
  for (int i = 0; i < kRoutines; ++i) Sleeping(i, &stop);
  double t = SdlApp::Seconds();
  for (int f = 0; f < kFrames; ++f) {
    nowUs += kFrameUs;
    while (!heap.empty() && heap.top().due <= nowUs) {
      auto h = heap.top().h;
      heap.pop();
      h.resume();
    }
  }
  double ns = (SdlApp::Seconds() - t) * 1e9 / static_cast<double>(bareResumes);
  stop = true;
  while (!heap.empty()) {
    auto h = heap.top().h;
    heap.pop();
    h.resume();  // each ends at its next look at stop
  }
  return ns;
}

double FifoNs() {
  bool stop = false;
  bareResumes = 0;
  for (int i = 0; i < kRoutines; ++i) Turning(&stop);
  double t = SdlApp::Seconds();
  for (int f = 0; f < kFrames / 10; ++f)
    for (std::size_t n = fifo.size(); n > 0; --n) {
      auto h = fifo.front();
      fifo.pop_front();
      h.resume();
    }
  double ns = (SdlApp::Seconds() - t) * 1e9 / static_cast<double>(bareResumes);
  stop = true;
  while (!fifo.empty()) {
    auto h = fifo.front();
    fifo.pop_front();
    h.resume();
  }
  return ns;
}

}  // namespace

int main() {
  std::vector<double> engine, bareHeap, bareFifo;
  for (int round = 0; round < kRounds; ++round) {
    engine.push_back(EngineNs());
    bareHeap.push_back(HeapNs());
    bareFifo.push_back(FifoNs());
  }
  double e = Median(engine), h = Median(bareHeap), q = Median(bareFifo);
  std::printf("routine resume on a timed wait|%.0f ns|time-ordered heap %.0f ns, FIFO %.1f ns|%.2f x|2.00 x\n", e, h, q,
              e / h);
  return 0;
}
