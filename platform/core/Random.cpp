#include "platform/core/Random.h"

#include <utility>

namespace tunas {

std::mt19937& Random::Generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

namespace {

// A number in [0, range) from 32-bit words by multiplying and rejecting the few low products that
// would bias it (Lemire, "Fast Random Integer Generation in an Interval", 2019).
std::uint32_t Below(std::uint32_t range) {
  std::uint64_t product = static_cast<std::uint64_t>(Random::Generator()()) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Random::Generator()()) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(Below(range)));
}

void Random::Shuffle(std::vector<int>& list) {
  const std::uint64_t n = list.size();
  if (n < 2) return;
  if (0xFFFFFFFFull / n < n) {
    for (std::uint64_t i = 1; i < n; ++i) std::swap(list[i], list[Below(static_cast<std::uint32_t>(i + 1))]);
    return;
  }
  std::uint64_t i = 1;
  if (n % 2 == 0) {
    std::swap(list[i], list[Below(2)]);
    ++i;
  }
  // What is left is an even count: positions i and i + 1 take their partners from one draw.
  for (; i < n; i += 2) {
    const std::uint64_t a = i + 1, b = i + 2;
    const std::uint32_t x = Below(static_cast<std::uint32_t>(a * b));
    std::swap(list[i], list[x / b]);
    std::swap(list[i + 1], list[x % b]);
  }
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // Closed range: draw on [0, 1] inclusive.
  float t = static_cast<float>(Generator()()) / static_cast<float>(std::mt19937::max());
  return lo + (hi - lo) * t;
}

}  // namespace tunas
