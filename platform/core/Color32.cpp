/*
 * Turns float channels into bytes, clamping before it rounds: 0.5 gives 127.5, hence 128.
 */
#include "platform/core/Color32.h"

#include <algorithm>
#include <cmath>

namespace tunas {

Color32 Color32::FromColor(Color c) {
  auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace tunas
