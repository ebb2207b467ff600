/*
 * Both play methods set a trigger on the Animator beside them and do nothing without one; the
 * repeating call names its method in a string, which must change along with the method's name.
 */
#include "learning/CheeringAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

namespace tunas {

void CheeringAnimationController::Start() { InvokeRepeating("PlayHappyAnimationClip", 1.0f, 5.0f); }

void CheeringAnimationController::PlayHappyAnimationClip() {
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("happy");
}

void CheeringAnimationController::PlayRandomAnimationClip() {
  auto* animator = GetComponent<Animator>();
  if (!animator || animationName.empty()) return;
  animator->SetTrigger(Random::Element(animationName));
}

}  // namespace tunas
