#include "arcade/CelebrationBurst.h"

#include "learning/PlayParticleEffect.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"

namespace tunas {

Coroutine CelebrationBurst::Start(Component& owner, int lowest, int highest) {
  return owner.StartCoroutine(Run(lowest, highest));
}

Routine CelebrationBurst::Run(int lowest, int highest) {
  co_await Wait(1.0f);
  for (int k = 0; k < 5; ++k) {
    co_await Wait(0.3f);
    float x = Random::Range(-2.0f, 2.0f);
    float y = Random::Range(-4.0f, 4.0f);
    int effect = Random::Range(lowest, highest);
    // The player is looked up at each effect: a scene without one simply stays quiet.
    if (PlayParticleEffect* player = PlayParticleEffect::Instance())
      player->SpawnParticleEffect(Vector3{x, y, 0}, effect);
  }
}

}  // namespace tunas
