#include "learning/IsLoaded.h"

#include "learning/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void IsLoaded::IsLoadedFinish() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->isLoaded = false;
  // Both come back; the manager's next frame hides the one at an end of the deck.
  if (gm->btnNext) gm->btnNext->SetActive(true);
  if (gm->btnPrevious) gm->btnPrevious->SetActive(true);
}

void IsLoaded::Register(Registry& reg) {
  reg.component<IsLoaded>("IsLoaded").op<&IsLoaded::IsLoadedFinish>("IsLoadedFinish");
}

}  // namespace tunas
