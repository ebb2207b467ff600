// The one engine-wide random generator; seeded by --seed, reseeded by tests.
#pragma once
#include <cstdint>
#include <random>

namespace tunas {

class Random {
 public:
  static int Range(int lo, int hi);          // [lo, hi); lo when the range is empty
  static float Range(float lo, float hi);    // [lo, hi]
  static void Seed(std::uint32_t seed);
  static std::mt19937& Generator();
};

}  // namespace tunas
