// The controller of the cat of the flash cards: it cheers ("happy") every five seconds.
#pragma once
#include "learning/CheeringAnimationController.h"

namespace tunas {

class OrliaCatAnimationController : public CheeringAnimationController {
 public:
  static void Register(Registry& reg) { RegisterAs<OrliaCatAnimationController>(reg, "OrliaCatAnimationController"); }
};

}  // namespace tunas
