// The one engine-wide random generator; seeded by --seed, reseeded by tests. Its draws are made
// here from the generator's 32-bit words, never by the standard library's distributions or
// std::shuffle, whose results differ between libstdc++ and libc++: one seed plays one game on
// every platform. The methods are the ones libstdc++ uses, so seeds replay as they always did.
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
  // Fisher-Yates, two swap positions drawn from one number while the list is short enough.
  static void Shuffle(std::vector<int>& list);
  static void Seed(std::uint32_t seed);
  static std::mt19937& Generator();
};

}  // namespace tunas
