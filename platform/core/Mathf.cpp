/*
 * Eases a value toward a target one time step at a time, with the caller's velocity as the only
 * state between calls. The vector form runs the scalar one per axis, so a speed limit holds for
 * each axis separately.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace tunas {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // With smoothTime 0.5 and deltaTime 0.25, omega is 4, x is 1 and this gives 1 / 2.715 = 0.368.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);  // e^-x, Pade-like
  float change = current - target;
  float originalTo = target;
  if (maxSpeed >= 0) {
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees; the target is then moved to match, and originalTo keeps
    // the real one.
    change = Clamp(change, -maxChange, maxChange);
  }
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    // The velocity becomes zero here; the test avoids 0 / 0 on an empty step.
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
  }
  return output;
}

Vector3 Mathf::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                          float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace tunas
