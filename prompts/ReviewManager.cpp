/*
 * On each Start, PopUpCounter counts under the two review keys, and the panel slides in when the
 * count passes the threshold.
 */
#include "prompts/ReviewManager.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "prompts/PopUpCounter.h"

namespace tunas {

void ReviewManager::Start() {
  // When due, the store gets a zero count and the raised threshold, while the two fields keep the
  // values that triggered the pop-up.
  if (!PopUpCounter::CountStart("Review Counter", "Total Review Counter", 10, currentCounter,
                                totalCounterNeeded))
    return;
  if (!panelReview) return;  // the count still runs and restarts without a panel
  panelReview->SetActive(true);
  Tweens::Play(*panelReview, "move in");
}

void ReviewManager::Register(Registry& reg) {
  reg.component<ReviewManager>("ReviewManager")
      .field<&ReviewManager::totalCounterNeeded>("totalCounterNeeded")
      .field<&ReviewManager::currentCounter>("currentCounter")
      .field<&ReviewManager::panelReview>("panelReview");
}

}  // namespace tunas
