// Game time. The clock counts integer microseconds so that waits do not drift; deltaTime is the
// frame's duration in seconds, capped at 0.1 s.
#pragma once
#include <cstdint>

namespace tunas {

class Time {
 public:
  static float deltaTime();
  static float smoothDeltaTime();
  static float time();  // seconds since the engine started, at the start of this frame
  static std::int64_t timeUs() { return us_; }
  static std::int64_t frameCount() { return frame_; }
  static constexpr float kMaxDeltaTime = 0.1f;

 private:
  friend class Engine;
  static void Reset();
  static void Advance(double seconds);
  // Read by every wait and every due check: kept where the readers can inline them.
  static inline std::int64_t us_ = 0;
  static inline std::int64_t frame_ = 0;
};

}  // namespace tunas
