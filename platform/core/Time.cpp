#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace tunas {
namespace {
struct Clock {
  std::int64_t us = 0;
  double seconds = 0;  // exact sum of the steps, so that steps like 1/60 s do not drift when rounded
  std::int64_t frame = 0;
  float delta = 0;
  float smooth = 0;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return clock.delta; }
float Time::smoothDeltaTime() { return clock.smooth; }
float Time::time() { return static_cast<float>(static_cast<double>(clock.us) / 1e6); }
std::int64_t Time::timeUs() { return clock.us; }
std::int64_t Time::frameCount() { return clock.frame; }

void Time::Reset() { clock = {}; }

void Time::Advance(double seconds) {
  double capped = std::clamp(seconds, 0.0, static_cast<double>(kMaxDeltaTime));
  clock.seconds += capped;
  std::int64_t now = std::llround(clock.seconds * 1e6);
  std::int64_t us = now - clock.us;
  clock.us = now;
  clock.frame += 1;
  clock.delta = static_cast<float>(static_cast<double>(us) / 1e6);
  // Exponential smoothing over roughly the last ten frames.
  clock.smooth = clock.frame == 1 ? clock.delta : clock.smooth + (clock.delta - clock.smooth) * 0.2f;
}

}  // namespace tunas
