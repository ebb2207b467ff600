#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace tunas {
namespace {
struct Clock {
  double seconds = 0;  // exact sum of the steps, so that steps like 1/60 s do not drift when rounded
  float delta = 0;
  float smooth = 0;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return clock.delta; }
float Time::smoothDeltaTime() { return clock.smooth; }
float Time::time() { return static_cast<float>(static_cast<double>(us_) / 1e6); }

void Time::Reset() {
  clock = {};
  us_ = 0;
  frame_ = 0;
}

void Time::Advance(double seconds) {
  double capped = std::clamp(seconds, 0.0, static_cast<double>(kMaxDeltaTime));
  clock.seconds += capped;
  std::int64_t now = std::llround(clock.seconds * 1e6);
  std::int64_t us = now - us_;
  us_ = now;
  frame_ += 1;
  clock.delta = static_cast<float>(static_cast<double>(us) / 1e6);
  // Exponential smoothing over roughly the last ten frames.
  clock.smooth = frame_ == 1 ? clock.delta : clock.smooth + (clock.delta - clock.smooth) * 0.2f;
}

}  // namespace tunas
