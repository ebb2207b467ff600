/*
 * Start sets up a repeating call that fires a random trigger from the list on the Animator of the
 * same object, while PlayAnimationClip fires a given one outside that rhythm. Without an Animator
 * neither does anything.
 */
#include "learning/DefaultAnimationController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"

namespace tunas {

// With the default delay of 1 and repeat of 5 the calls come at about 1, 6 and 11 seconds.
void DefaultAnimationController::Start() {
  // A rhythm of zero or less would call every frame; the scene content keeps it positive.
  if (repeat <= 0) {
    Log::Error("DefaultAnimationController on " + gameObject()->path() + ": repeat must be positive");
    return;
  }
  InvokeRepeating("PlayRandomAnimationClip", delay, repeat);
}

void DefaultAnimationController::PlayRandomAnimationClip() {
  auto* animator = GetComponent<Animator>();
  // The list is tested here because Random::Element needs something to pick from; an empty list
  // just skips the turn.
  if (!animator || animationName.empty()) return;
  animator->SetTrigger(Random::Element(animationName));
}

void DefaultAnimationController::PlayAnimationClip(std::string clipName) {
  if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(std::move(clipName));
}

void DefaultAnimationController::Register(Registry& reg) {
  reg.component<DefaultAnimationController>("DefaultAnimationController")
      .field<&DefaultAnimationController::delay>("delay")
      .field<&DefaultAnimationController::repeat>("repeat")
      .field<&DefaultAnimationController::animationName>("animationName")
      .op<&DefaultAnimationController::PlayRandomAnimationClip>("PlayRandomAnimationClip")
      .op<&DefaultAnimationController::PlayAnimationClip>("PlayAnimationClip");
}

}  // namespace tunas
