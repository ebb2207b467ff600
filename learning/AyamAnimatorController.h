// The controller of the chicken of the flash cards: it cheers ("happy") every five seconds.
#pragma once
#include "learning/CheeringAnimationController.h"

namespace tunas {

class AyamAnimatorController : public CheeringAnimationController {
 public:
  static void Register(Registry& reg) { RegisterAs<AyamAnimatorController>(reg, "AyamAnimatorController"); }
};

}  // namespace tunas
