// Rotations. Euler angles are in degrees, applied Z, then X, then Y, like the authoring tools.
#pragma once
#include "platform/core/Vector3.h"

namespace tunas {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  Vector3 eulerAngles() const;  // each in [0, 360)
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  bool ApproximatelyEquals(const Quaternion& o, float eps = 1e-5f) const;
};

}  // namespace tunas
