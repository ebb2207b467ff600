/*
 * Gives calendar time from the system clock, or from a start moment plus game time once one is
 * set, and adds the same offset either way. Switching the source leaves that offset in place until
 * ResetOffset.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "platform/core/Time.h"

namespace tunas {
namespace {
std::optional<std::int64_t> followFromMs;
std::int64_t offsetMs = 0;
}  // namespace

std::int64_t WallClock::SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::NowMs() {
  return (followFromMs ? *followFromMs + Time::timeUs() / 1000 : SystemNowMs()) + offsetMs;
}

std::int64_t WallClock::Now() { return NowMs() / 1000; }

void WallClock::FollowGameTime(std::int64_t startMs) { followFromMs = startMs; }

void WallClock::UseSystemClock() { followFromMs.reset(); }

void WallClock::Advance(std::int64_t seconds) { offsetMs += seconds * 1000; }

void WallClock::ResetOffset() { offsetMs = 0; }

int WallClock::LocalDay(std::int64_t t) {
  std::time_t when = static_cast<std::time_t>(t);
  std::tm local{};
  if (!localtime_r(&when, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024, held as 124, 2 and 5, gives
  // 20240305.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace tunas
