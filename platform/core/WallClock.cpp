#include "platform/core/WallClock.h"

#include <chrono>
#include <optional>

#include "platform/core/Time.h"

namespace tunas {
namespace {
std::optional<std::int64_t> followFromMs;
}  // namespace

std::int64_t WallClock::SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::NowMs() {
  return followFromMs ? *followFromMs + Time::timeUs() / 1000 : SystemNowMs();
}

void WallClock::FollowGameTime(std::int64_t startMs) { followFromMs = startMs; }

void WallClock::UseSystemClock() { followFromMs.reset(); }

}  // namespace tunas
