// Whether an SVG picture can be drawn as it is meant to look: well-formed XML with one <svg> root,
// only the elements the rasteriser draws (shapes, paths, groups, gradients), and every number in
// its geometry finite and of a sane size. A picture that fails is shown as a placeholder instead
// of being drawn in part, or not at all, without a word.
#pragma once
#include <string>
#include <string_view>

namespace tunas {

class SvgCheck {
 public:
  // "" when the picture is fine, else what is wrong with it, for one log line.
  static std::string Problem(std::string_view svg);
};

}  // namespace tunas
