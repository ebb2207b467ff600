#include "platform/core/Quaternion.h"

#include <cmath>
#include <numbers>

namespace tunas {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

float Wrap360(float a) {
  if (a >= 0.f && a < 359.9995f) return a;  // what fmod would give back unchanged (most angles)
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 359.9995f) a = 0;
  return a;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float len = axis.magnitude();
  if (len == 0) return {};
  float h = degrees * kDeg * 0.5f, s = std::sin(h) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Applied to a vector: Z first, then X, then Y.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  Vector3 t = cross(u, v) * 2.f;
  return v + t * w + cross(u, t);
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinX = 2.f * (w * x - y * z);
  sinX = std::fmax(-1.f, std::fmin(1.f, sinX));
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {  // gimbal lock: fold Z into Y
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) / kDeg;
    ez = 0;
  } else if (x == 0 && y == 0) {  // a turn in the plane, as every 2D object has: two terms are ±0
    ex = sinX / kDeg;
    ey = 2.f * (x * z + w * y) / kDeg;
    // Unturned (the rule): atan2 of a zero over a positive number is that zero.
    const float across = 2.f * (x * y + w * z), along = 1.f - 2.f * (x * x + z * z);
    ez = (across == 0 && along > 0 ? across : std::atan2(across, along)) / kDeg;
  } else {
    ex = std::asin(sinX) / kDeg;
    ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) / kDeg;
    ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) / kDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

bool Quaternion::ApproximatelyEquals(const Quaternion& o, float eps) const {
  float dot = x * o.x + y * o.y + z * o.z + w * o.w;
  return std::fabs(std::fabs(dot) - 1.f) < eps;
}

}  // namespace tunas
