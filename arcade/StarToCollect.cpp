/*
 * The flag ties scrolling and catching together: while it is true the star moves and can be
 * caught, and the catch clears it. Both the scroll step and the place to return to come from the
 * running game.
 */
#include "arcade/StarToCollect.h"

#include "arcade/MiniGameKumpulHuruf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void StarToCollect::LateUpdate() {
  if (flag) transform().Translate(MiniGameKumpulHuruf::ScrollStep());
}

void StarToCollect::OnTriggerEnter2D(Collider2D& other) {
  Log::Info("Collide!");
  MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::Instance();
  if (!game) return;
  if (other.CompareTag("Player")) {
    Log::Info("Collide ikan!");
    // Caught once: the star stops and goes a tenth of a second later.
    if (!flag) return;
    game->StarCollected(gameObject());
    flag = false;
  } else if (other.CompareTag(MiniGameKumpulHuruf::kLoopBackTag) && game->starCollectedPoints) {
    // The start is the current position of the game's starCollectedPoints object; without that
    // object the star is not moved back.
    transform().SetPosition(game->starCollectedPoints->transform().position());
  }
}

void StarToCollect::Register(Registry& reg) {
  reg.component<StarToCollect>("StarToCollect").field<&StarToCollect::flag>("flag");
}

}  // namespace tunas
