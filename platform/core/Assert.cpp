/*
 * Ends the process on a broken rule, flushing standard error first because abort need not do so.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace tunas {

void AssertionFailed(const std::string& message) {
  Log::Error("assertion failed: " + message);
  std::fprintf(stderr, "tunas: assertion failed: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tunas
