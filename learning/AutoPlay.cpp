#include "learning/AutoPlay.h"

#include "learning/GameManager.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void AutoPlay::CheckAutoPlay() { StartCoroutine(IECheckAutoPlay()); }

Routine AutoPlay::IECheckAutoPlay() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->flagAutoPlay) co_return;
  co_await Wait(2.0f);
  // Off-and-on within the wait still advances: only the flag at the end counts.
  gm = GameManager::Instance();
  if (gm && gm->flagAutoPlay) gm->NextFlashCard();
}

void AutoPlay::Register(Registry& reg) {
  reg.component<AutoPlay>("AutoPlay")
      .op<&AutoPlay::CheckAutoPlay>("CheckAutoPlay")
      .op<&AutoPlay::IECheckAutoPlay>("IECheckAutoPlay");
}

}  // namespace tunas
