// Easing curves by name, as scene files write them: a curve maps progress 0..1 to an eased 0..1
// (Back and Elastic overshoot on the way; every curve starts at 0 and ends at 1).
#pragma once

namespace tunas {

class Registry;

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  // t is clamped to 0..1.
  static float Evaluate(Ease ease, float t);
  static void Register(Registry& reg);
};

}  // namespace tunas
