/*
 * Applies a level's speed factor once, when the object wakes. Awake multiplies the drift speeds
 * and divides the duration of the matching Tween, so everything is faster by the same ratio.
 */
#include "arcade/LevelPace.h"

#include <algorithm>
#include <cmath>

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/PecahkanClock.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tween.h"
#include "prompts/GameLevel.h"

namespace tunas {

float LevelPace::Factor() const {
  if (faster.empty()) return 1;
  // With three entries, level 2 reads index 1 and level 5 is clamped to index 2.
  const size_t at = static_cast<size_t>(std::clamp(GameLevel::CurrentLevel() - 1, 0, static_cast<int>(faster.size()) - 1));
  const float f = faster[at];
  // Zero, negative, infinite or NaN entries must not get through, because Awake divides by this
  // value.
  return std::isfinite(f) && f > 0 ? f : 1;
}

void LevelPace::Awake() {
  const float f = Factor();
  if (f == 1) return;
  if (auto* balloon = GetComponent<FlashCardPecahkanBuih>()) balloon->movespeed *= f;
  if (auto* clock = GetComponent<PecahkanClock>()) clock->movespeed *= f;
  if (tween.empty()) return;
  for (Tween* t : gameObject()->GetComponents<Tween>()) {
    if (t->id != tween) continue;
    // A factor of 2 turns a 3 second fall into 1.5 seconds.
    t->duration /= f;
    // It began when it woke, with the old duration.
    if (t->autoPlay) t->Restart();
  }
}

void LevelPace::Register(Registry& reg) {
  reg.component<LevelPace>("LevelPace").field<&LevelPace::faster>("faster").field<&LevelPace::tween>("tween");
}

}  // namespace tunas
