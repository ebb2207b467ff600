// Asks for the bytes from `begin` up to `end` (or one cache line) to be brought into the cache,
// ahead of the reads that need them. Always inlined: GCC takes a function that only prefetches
// for one without effects, and drops the calls to it.
#pragma once
#include <cstdint>

namespace tunas {

[[gnu::always_inline]] inline void PrefetchLine(const void* at) { __builtin_prefetch(at); }

[[gnu::always_inline]] inline void Prefetch(const void* begin, const void* end) {
  constexpr std::uintptr_t kLine = 64;
  const auto last = reinterpret_cast<std::uintptr_t>(end) - 1;
  for (auto at = reinterpret_cast<std::uintptr_t>(begin) & ~(kLine - 1); at <= last; at += kLine)
    PrefetchLine(reinterpret_cast<const void*>(at));
}

}  // namespace tunas
