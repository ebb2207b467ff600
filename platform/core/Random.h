// The one engine-wide random generator; seeded by --seed, reseeded by tests.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace tunas {

class Random {
 public:
  static int Range(int lo, int hi);          // [lo, hi); lo when the range is empty
  static float Range(float lo, float hi);    // [lo, hi]
  // One entry drawn uniformly (an index in [0, size)); the list must not be empty.
  template <class T>
  static const T& Element(const std::vector<T>& list) {
    return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
  }
  static void Seed(std::uint32_t seed);
  static std::mt19937& Generator();
};

}  // namespace tunas
