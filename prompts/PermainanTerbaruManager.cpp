/*
 * Start leaves the counting to PopUpCounter, which keeps count and threshold under the two keys
 * given here, and shows the panel only when told that it is due.
 */
#include "prompts/PermainanTerbaruManager.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "prompts/PopUpCounter.h"

namespace tunas {

void PermainanTerbaruManager::Start() {
  // The count has to pass the threshold: with 7 stored, the eighth start shows the panel and 14 is
  // stored for next time.
  if (!PopUpCounter::CountStart("Permainan Terbaru Counter", "Total Permainan Terbaru Counter", 7,
                                currentCounter, totalCounterNeeded))
    return;
  if (!panelPermainanTerbaru) return;  // the count still runs and restarts without a panel
  panelPermainanTerbaru->SetActive(true);
  Tweens::Play(*panelPermainanTerbaru, "move in");
}

void PermainanTerbaruManager::Register(Registry& reg) {
  reg.component<PermainanTerbaruManager>("PermainanTerbaruManager")
      .field<&PermainanTerbaruManager::totalCounterNeeded>("totalCounterNeeded")
      .field<&PermainanTerbaruManager::currentCounter>("currentCounter")
      .field<&PermainanTerbaruManager::panelPermainanTerbaru>("panelPermainanTerbaru");
}

}  // namespace tunas
