// Decimal numbers read from text ("12.5", "-3", "1e3"), the same on every platform: no locale (a
// comma-decimal locale never turns "12.5" into 12) and no std::from_chars for floating point,
// which libc++ (Android's NDK, Xcode, Emscripten) lacks before version 17. fast_float inside.
#pragma once
#include <cstddef>
#include <string_view>

namespace tunas {

class DecimalText {
 public:
  // The whole text is one number (a leading '+' allowed); false for anything else, and for
  // infinities and NaN.
  static bool Parse(std::string_view text, double& out);
  // The number at the start of the text: how many characters it took, 0 when none is there.
  static std::size_t ParsePrefix(std::string_view text, double& out);
};

}  // namespace tunas
