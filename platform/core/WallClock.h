// Calendar time since 1970, for what must outlast the program: a lock that ends at a stated moment, a
// day's play time. Headless runs and tests make it follow game time from a chosen moment, so a minute
// of simulated play is a minute on this clock too; automation can also move it forward or back.
#pragma once
#include <cstdint>

namespace tunas {

class WallClock {
 public:
  static std::int64_t NowMs();
  static std::int64_t Now();  // seconds
  // From now on NowMs() = startMs + the game time (Time::timeUs) in milliseconds.
  static void FollowGameTime(std::int64_t startMs);
  static void UseSystemClock();
  static std::int64_t SystemNowMs();
  // Moves the clock by `seconds` (either way), as a turned clock would; ResetOffset undoes it.
  static void Advance(std::int64_t seconds);
  static void ResetOffset();
  // The local calendar day of t (seconds) as YYYYMMDD, so days compare in order and read plainly.
  static int LocalDay(std::int64_t t);
};

}  // namespace tunas
