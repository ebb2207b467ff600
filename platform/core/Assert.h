// Fail loud, then soft: in debug and sanitizer builds a broken rule stops the program at once with
// a message that names the object; a release build goes on as the caller's fallback says.
#pragma once
#include <string>

namespace tunas {

#ifdef NDEBUG
inline constexpr bool kAssertions = false;
#else
inline constexpr bool kAssertions = true;
#endif

// Writes "tunas: assertion failed: MESSAGE" to standard error and the log, then aborts.
[[noreturn]] void AssertionFailed(const std::string& message);

// `message` is only built when the check fails.
template <class Message>
void Assert(bool ok, Message&& message) {
  if constexpr (kAssertions)
    if (!ok) AssertionFailed(message());
}

}  // namespace tunas
