/*
 * Parse is ParsePrefix plus the demand that the whole text is consumed, so "12.5px" gives 4 in one
 * and false in the other.
 */
#include "platform/core/DecimalText.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace tunas {

std::size_t DecimalText::ParsePrefix(std::string_view text, double& out) {
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.size() < text.size() && digits.starts_with('-')) return 0;  // "+-1"
  double v = 0;
  auto [end, ec] = fast_float::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return 0;
  out = v;
  // Counted from text, not digits, so a skipped '+' is included: "+12.5" gives 5.
  return static_cast<std::size_t>(end - text.data());
}

bool DecimalText::Parse(std::string_view text, double& out) {
  double v = 0;
  if (text.empty() || ParsePrefix(text, v) != text.size()) return false;
  out = v;
  return true;
}

}  // namespace tunas
