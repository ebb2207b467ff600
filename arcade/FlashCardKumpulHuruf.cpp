/*
 * Moves a letter card by the game's scroll step while flag is set, and answers two kinds of
 * contact: the player takes the letter, the loop-back area sends the card round again.
 */
#include "arcade/FlashCardKumpulHuruf.h"

#include "arcade/MiniGameKumpulHuruf.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void FlashCardKumpulHuruf::LateUpdate() {
  if (flag) transform().Translate(MiniGameKumpulHuruf::ScrollStep());
}

void FlashCardKumpulHuruf::OnTriggerEnter2D(Collider2D& other) {
  Log::Info("Collide!");
  MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::Instance();
  if (other.CompareTag("Player")) {
    Log::Info("Collide ikan!");
    if (game) game->CheckAnswer(letter, childIndex);
    // Ends the scrolling in LateUpdate, even when there was no game to take the letter.
    flag = false;
  } else if (other.CompareTag(MiniGameKumpulHuruf::kLoopBackTag) && game) {
    // Only the position changes; flag is left alone, so a scrolling card goes on from there.
    transform().SetPosition(game->AnswerSpawnPosition());
  }
}

void FlashCardKumpulHuruf::Register(Registry& reg) {
  using F = FlashCardKumpulHuruf;
  reg.component<F>("FlashCardKumpulHuruf")
      .field<&F::letter>("letter")
      .field<&F::childIndex>("childIndex")
      .field<&F::flag>("flag");
}

}  // namespace tunas
