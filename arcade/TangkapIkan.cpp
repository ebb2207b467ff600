/*
 * One trigger handler turns a touch into a catch. It first rules out items already caught, then
 * uses the tag to pick the game call, the number in the floating word and the effect, and last
 * shows both at the item's position.
 */
#include "arcade/TangkapIkan.h"

#include <string>

#include "arcade/GameManagerTangkapIkan.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"
#include "rewards/StarManager.h"

namespace tunas {

void TangkapIkan::OnTriggerEnter2D(Collider2D& other) {
  GameObject* item = other.gameObject();
  if (!item) return;
  // Handles whose item is gone are dropped first, so the list holds no more than the catches still
  // pending.
  std::erase_if(caught_, [](const Ref<GameObject>& r) { return !r; });
  for (const Ref<GameObject>& r : caught_)
    if (r.get() == item) return;
  GameManagerTangkapIkan* game = GameManagerTangkapIkan::Instance();
  if (!game) return;
  int word = 0;
  // Has no starting value: each tagged branch sets it, and the last else returns before it is
  // read.
  int effect;
  if (other.CompareTag("Fish")) {
    Log::Info("collide with fish");
    Destroy(item);
    game->CaptureFish();
    word = 1;
    effect = 1;
  } else if (other.CompareTag("Enemy")) {
    Log::Info("collide with enemy");
    Destroy(item);
    game->CaptureBomb();
    // The word stays 0 here, so an enemy shows an effect but no floating number.
    effect = 3;
  } else if (other.CompareTag("Star")) {
    Log::Info("collide with star");
    Destroy(item);
    game->CaptureStar();
    if (StarManager* stars = StarManager::Instance()) stars->IncreaseStar(10);
    word = 10;
    effect = 0;
  } else if (other.CompareTag("Time")) {
    Log::Info("collide with time");
    Destroy(item);
    game->CaptureClock();
    word = 5;
    effect = 4;
  } else if (other.CompareTag("Big Fish")) {
    Log::Info("collide with big fish");
    Destroy(item);
    game->CaptureBigFish();
    word = 10;
    effect = 2;
  } else {
    return;
  }
  caught_.emplace_back(item);
  // The item was passed to Destroy above, but it is still there to be read within this step.
  Vector3 at = item->transform().position();
  if (word > 0) game->SpawnWord("+" + std::to_string(word), Vector3{at.x, at.y + 0.5f, 0});
  if (PlayParticleEffect* fx = PlayParticleEffect::Instance()) fx->SpawnParticleEffect(at, effect);
}

void TangkapIkan::Register(Registry& reg) { reg.component<TangkapIkan>("TangkapIkan"); }

}  // namespace tunas
