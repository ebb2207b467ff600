// Scalar helpers: clamping, interpolation and the critically damped smoothing the followers use.
#pragma once
#include "platform/core/Vector3.h"

namespace tunas {

struct Mathf {
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Moves current toward target like a critically damped spring that reaches it in about
  // smoothTime; velocity carries state between calls. maxSpeed < 0 means unlimited.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = -1.f);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = -1.f);
};

}  // namespace tunas
