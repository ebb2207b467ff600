// A character that cheers: a "happy" trigger one second after it starts and every five seconds
// after that, and a random trigger from its list on request. The cat and the chicken of the
// flash cards are registered as their own names over this one behaviour.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/Registry.h"

namespace tunas {

class CheeringAnimationController : public Component {
 public:
  std::vector<std::string> animationName;

  void Start() override;
  void PlayHappyAnimationClip();
  void PlayRandomAnimationClip();

 protected:
  template <class C>
  static void RegisterAs(Registry& reg, std::string name) {
    reg.component<C>(std::move(name))
        .template field<&CheeringAnimationController::animationName>("animationName")
        .template op<&CheeringAnimationController::PlayHappyAnimationClip>("PlayHappyAnimationClip")
        .template op<&CheeringAnimationController::PlayRandomAnimationClip>("PlayRandomAnimationClip");
  }
};

}  // namespace tunas
