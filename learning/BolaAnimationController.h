// The ball's controller: the ball's animation runs by itself, so it has no behaviour of its own.
#pragma once
#include "platform/core/Component.h"
#include "platform/reflect/Registry.h"

namespace tunas {

class BolaAnimationController : public Component {
 public:
  static void Register(Registry& reg) { reg.component<BolaAnimationController>("BolaAnimationController"); }
};

}  // namespace tunas
