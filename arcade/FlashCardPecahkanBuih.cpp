/*
 * Lets a balloon drift and turns a press on it into one call to the balloon game. The game's
 * flagIsPlaying decides whether the press counts, status whether the balloon was wanted, and
 * belonType matters only for a wanted one. Either way a word and an effect appear and the balloon
 * is removed.
 */
#include "arcade/FlashCardPecahkanBuih.h"

#include "arcade/MiniGamePilihBelon.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void FlashCardPecahkanBuih::Update() { MiniGamePilihBelon::Drift(transform(), movespeed); }

void FlashCardPecahkanBuih::OnMouseDown() {
  Log::Info("click belon");
  MiniGamePilihBelon* game = MiniGamePilihBelon::Instance();
  if (!game || !game->flagIsPlaying) return;
  Vector3 at = transform().position();
  int effect;
  if (status) {
    if (belonType == BelonType::frenzy)
      game->CorrectBelonFrenzy();
    else
      game->CorrectBelon();
    // This is only the text, half a unit above the balloon; no score changes on this line, so the
    // figure must be kept in step with the game's own.
    game->SpawnWord("+" + std::to_string(100), Vector3{at.x, at.y + 0.5f, 0}, Color32{0, 0, 0, 255});
    effect = 1;
  } else {
    game->WrongBelon();
    game->SpawnWord("-" + std::to_string(30), Vector3{at.x, at.y + 0.5f, 0}, Color32{255, 0, 0, 255});
    effect = 2;
  }
  if (PlayParticleEffect* fx = PlayParticleEffect::Instance()) fx->SpawnParticleEffect(at, effect);
  // Reached on both branches; a press refused above leaves the balloon drifting.
  Destroy(gameObject());
}

void FlashCardPecahkanBuih::Register(Registry& reg) {
  using B = FlashCardPecahkanBuih;
  reg.enumeration<BelonType>("FlashCardPecahkanBuih.BelonType")
      .value("normal", BelonType::normal)
      .value("frenzy", BelonType::frenzy);
  reg.component<B>("FlashCardPecahkanBuih")
      .field<&B::belonType>("belonType")
      .field<&B::id>("id")
      .field<&B::status>("status")
      .field<&B::movespeed>("movespeed");
}

}  // namespace tunas
