// Calendar time in milliseconds since 1970, for what must outlast the program, such as a lock that
// ends at a stated moment. Headless runs and tests make it follow game time from a chosen moment,
// so a minute of simulated play is a minute on this clock too and a test can turn it back.
#pragma once
#include <cstdint>

namespace tunas {

class WallClock {
 public:
  static std::int64_t NowMs();
  // From now on NowMs() = startMs + the game time (Time::timeUs) in milliseconds.
  static void FollowGameTime(std::int64_t startMs);
  static void UseSystemClock();
  static std::int64_t SystemNowMs();
};

}  // namespace tunas
