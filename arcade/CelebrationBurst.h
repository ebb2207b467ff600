// The celebration burst of the arcade games' end: a second after it starts, five effects 0.3 s
// apart at random points of the middle of the screen, each a random effect number of [lowest,
// highest) of the scene's PlayParticleEffect list.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace tunas {

class CelebrationBurst {
 public:
  // Starts the burst as a timed routine of `owner`, so it ends with the owner's scene.
  static Coroutine Start(Component& owner, int lowest, int highest);
  // The burst itself, for an owner that names its own routine.
  static Routine Run(int lowest, int highest);
};

}  // namespace tunas
