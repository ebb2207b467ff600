// Timed routines as C++20 coroutines:
//
//   Routine IEBlink() { co_await Wait(1.0f); ... co_await NextFrame(); ... }
//   StartCoroutine(IEBlink());
//
// A routine runs at once up to its first wait (the promise does not suspend initially). It
// suspends finally, so only its owner (the scheduler, or the Routine object while not started)
// frees its frame. A routine may co_await another Routine: it goes on when that one ends.
#pragma once
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Time.h"

// Emscripten's libc++ (3.1.x) still keeps the coroutine types under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tunas::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tunas::coro
#else
#include <experimental/coroutine>
namespace tunas::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tunas::coro
#endif

namespace tunas {

class Routine {
 public:
  struct promise_type {
    std::int64_t wakeAtUs = 0;     // resume at or after this game time...
    std::int64_t suspendFrame = 0;  // ...and never in the frame it suspended in
    coro::coroutine_handle<promise_type> child;  // a routine this one awaits
    ~promise_type() {
      if (child) child.destroy();
    }
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await on a Routine: wait for it to end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends for `seconds` of game time (at least until the next frame).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeAtUs = Time::timeUs() + std::llround(static_cast<double>(seconds) * 1e6);
    p.suspendFrame = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeAtUs = Time::timeUs();
    p.suspendFrame = Time::frameCount();
  }
  void await_resume() const noexcept {}
};

}  // namespace tunas
