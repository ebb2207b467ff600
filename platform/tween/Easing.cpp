/*
 * Turns a named curve and a progress value into an eased value. Most families are written once, in
 * their In form, and the Out and InOut templates derive the rest by mirroring; Elastic and Bounce
 * are written as Out curves and mirrored the other way. Evaluate clamps the progress first, and
 * the helpers rely on that range.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

#include "platform/reflect/Registry.h"

namespace tunas {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas, each shifted so that its lowest point falls in the middle of a bounce. They meet
// at 1: at t = 1 / d the first gives n / (d * d) = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
  if (t <= 0 || t >= 1) return t;
  return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// The In form of an Out curve, and the InOut form of an In curve.
template <float (*In)(float)>
float InOut(float t) {
  // The first half runs the curve at double speed and half height, the second is that half turned
  // around. With InQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
// The power is still about 0.001 at t = 0, so zero is returned directly to start exactly at 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
// Above 1 the root would be of a negative number; the clamp in Evaluate prevents that.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float InElastic(float t) { return 1 - OutElastic(1 - t); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }
template <float (*In)(float)>
float Out(float t) {
  // With InQuad, 0.25 gives 1 - 0.75 * 0.75 = 0.4375: fast at first, then slowing.
  return 1 - In(1 - t);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return Out<InSine>(t);
    case Ease::InOutSine: return InOut<InSine>(t);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out<InQuad>(t);
    case Ease::InOutQuad: return InOut<InQuad>(t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out<InCubic>(t);
    case Ease::InOutCubic: return InOut<InCubic>(t);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return Out<InQuart>(t);
    case Ease::InOutQuart: return InOut<InQuart>(t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out<InExpo>(t);
    case Ease::InOutExpo: return InOut<InExpo>(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out<InCirc>(t);
    case Ease::InOutCirc: return InOut<InCirc>(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out<InBack>(t);
    case Ease::InOutBack: return InOut<InBack>(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut<InElastic>(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut<InBounce>(t);
  }
  // Reached only by a value outside the enumeration, which then behaves as Linear.
  return t;
}

// Scene files use these names, so renaming one breaks the scenes that hold it. A new curve needs a
// line here and a case in Evaluate.
void Easing::Register(Registry& reg) {
  reg.enumeration<Ease>("Ease")
      .value("Linear", Ease::Linear)
      .value("InSine", Ease::InSine).value("OutSine", Ease::OutSine).value("InOutSine", Ease::InOutSine)
      .value("InQuad", Ease::InQuad).value("OutQuad", Ease::OutQuad).value("InOutQuad", Ease::InOutQuad)
      .value("InCubic", Ease::InCubic).value("OutCubic", Ease::OutCubic).value("InOutCubic", Ease::InOutCubic)
      .value("InQuart", Ease::InQuart).value("OutQuart", Ease::OutQuart).value("InOutQuart", Ease::InOutQuart)
      .value("InExpo", Ease::InExpo).value("OutExpo", Ease::OutExpo).value("InOutExpo", Ease::InOutExpo)
      .value("InCirc", Ease::InCirc).value("OutCirc", Ease::OutCirc).value("InOutCirc", Ease::InOutCirc)
      .value("InBack", Ease::InBack).value("OutBack", Ease::OutBack).value("InOutBack", Ease::InOutBack)
      .value("InElastic", Ease::InElastic).value("OutElastic", Ease::OutElastic)
      .value("InOutElastic", Ease::InOutElastic)
      .value("InBounce", Ease::InBounce).value("OutBounce", Ease::OutBounce).value("InOutBounce", Ease::InOutBounce);
}

}  // namespace tunas
