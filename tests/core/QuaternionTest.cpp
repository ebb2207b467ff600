// Angles read back from rotations: what drawing and physics take a sprite's or body's turn from.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Quaternion.h"

namespace tunas {
namespace {

TEST(QuaternionTest, ATurnInThePlaneReadsBackAsItsAngleFromZeroTo360) {
  struct Case {
    float degrees, expected;
  };
  for (Case c : {Case{0, 0}, Case{30, 30}, Case{90, 90}, Case{180, 180}, Case{-90, 270}, Case{450, 90},
                 Case{-360, 0}, Case{359.9999f, 0}, Case{0.001f, 0.001f}}) {
    Vector3 e = Quaternion::Euler({0, 0, c.degrees}).eulerAngles();
    EXPECT_NEAR(e.z, c.expected, 2e-3f) << c.degrees;
    EXPECT_GE(e.z, 0.f) << c.degrees;
    EXPECT_LT(e.z, 360.f) << c.degrees;
    EXPECT_EQ(e.x, 0.f) << c.degrees;
    EXPECT_EQ(e.y, 0.f) << c.degrees;
  }
  // Unturned, every angle is a plain zero.
  Vector3 none = Quaternion{}.eulerAngles();
  EXPECT_FALSE(std::signbit(none.x) || std::signbit(none.y) || std::signbit(none.z));
  EXPECT_EQ(none.z, 0.f);
}

}  // namespace
}  // namespace tunas
