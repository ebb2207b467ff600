#include "platform/core/Random.h"

namespace tunas {

std::mt19937& Random::Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(Generator());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // Closed range: draw on [0, 1] inclusive.
  float t = static_cast<float>(Generator()()) / static_cast<float>(std::mt19937::max());
  return lo + (hi - lo) * t;
}

}  // namespace tunas
