/*
 * Each frame Update passes the followed axes through GetValue, which moves one coordinate by the
 * chosen method, then writes the position and measures the distance to traget. reachedTarget
 * latches: nothing here clears it, so with stopFollowAfterReachTarget set the object stays put
 * until other code resets the flag.
 */
#include "prompts/FollowTarget.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

// Overwrites any traget set in the scene; a different target has to be assigned after Start.
void FollowTarget::Start() { traget = transform().position(); }

void FollowTarget::Update() {
  if (!isRunning || (reachedTarget && stopFollowAfterReachTarget)) return;
  Vector3 current = transform().position();
  xpos = followX ? GetValue(current.x, traget.x) : current.x;
  ypos = followY ? GetValue(current.y, traget.y) : current.y;
  zpos = followZ ? GetValue(current.z, traget.z) : current.z;
  Vector3 next{xpos, ypos, zpos};
  transform().SetPosition(next);
  // The distance covers all three axes, so a gap on an axis that is not followed counts too.
  if (Vector3::Distance(traget, next) <= tragetDistanceOffset) reachedTarget = true;
}

float FollowTarget::GetValue(float current, float target) {
  switch (followMethod) {
    case FollowMethod::LERP: {
      // Clamped so that a long frame lands on the target, not past it: speed 10 covers 0.2 of the
      // gap in 0.02 s and all of it from 0.1 s up.
      float t = Mathf::Clamp(speed * Time::deltaTime(), 0.f, 1.f);
      return current + (target - current) * t;
    }
    case FollowMethod::SMOOTH_DAMP:
      // Here speed serves as the smoothing time, so a larger value moves more slowly, unlike in
      // the other methods.
      return Mathf::SmoothDamp(current, target, smoothDampVelocity, speed, Time::deltaTime());
    case FollowMethod::SMOOTH_STEP: {
      float t = Mathf::Clamp(speed * Time::smoothDeltaTime(), 0.f, 1.f);
      // Eases the fraction: t = 0.2 gives 0.12 - 0.016 = 0.104, a smaller move than LERP makes
      // with the same t.
      float s = 3 * t * t - 2 * t * t * t;
      return s * target + (1 - s) * current;
    }
    case FollowMethod::MOVE_TOWARD: {
      float step = speed * Time::smoothDeltaTime();
      // Snaps to the target within one step; a full step would overshoot and swing back and forth.
      if (std::fabs(target - current) <= step) return target;
      return current + (target - current >= 0 ? step : -step);
    }
  }
  return current;
}

void FollowTarget::Register(Registry& reg) {
  using M = FollowTarget::FollowMethod;
  reg.enumeration<M>("FollowTarget.FollowMethod")
      .value("LERP", M::LERP)
      .value("SMOOTH_DAMP", M::SMOOTH_DAMP)
      .value("SMOOTH_STEP", M::SMOOTH_STEP)
      .value("MOVE_TOWARD", M::MOVE_TOWARD);
  using F = FollowTarget;
  reg.component<F>("FollowTarget")
      .field<&F::traget>("traget")
      .field<&F::tragetDistanceOffset>("tragetDistanceOffset")
      .field<&F::reachedTarget>("reachedTarget")
      .field<&F::isRunning>("isRunning")
      .field<&F::stopFollowAfterReachTarget>("stopFollowAfterReachTarget")
      .field<&F::speed>("speed")
      .field<&F::followX>("followX")
      .field<&F::followY>("followY")
      .field<&F::followZ>("followZ")
      .field<&F::tragetIndex>("tragetIndex")
      .field<&F::xpos>("xpos")
      .field<&F::ypos>("ypos")
      .field<&F::zpos>("zpos")
      .field<&F::smoothDampVelocity>("smoothDampVelocity")
      .field<&F::followMethod>("followMethod");
}

}  // namespace tunas
