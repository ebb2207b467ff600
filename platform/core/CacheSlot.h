// Where a cache last kept what one caller draws, so that the caller's next draw finds it without
// a look-up. It holds while the cache's generation is the one noted: every removal from a cache
// gives it a new generation, and no two caches ever share one.
#pragma once
#include <atomic>
#include <cstdint>

namespace tunas {

struct CacheSlot {
  void* entry = nullptr;
  std::uint64_t generation = 0;

  static std::uint64_t NewGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
};

}  // namespace tunas
