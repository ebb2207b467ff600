/*
 * A click on the element puts the object in go into the state that flag names; without a go it
 * does nothing.
 */
#include "prompts/SetActiveOnClickController.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void SetActiveOnClickController::OnPointerClick(PointerEventData&) {
  // This sets a fixed state and does not toggle: a second click asks for the same state again.
  if (go) go->SetActive(flag == FlagSetActive::activeTrue);
}

void SetActiveOnClickController::Register(Registry& reg) {
  using F = SetActiveOnClickController::FlagSetActive;
  reg.enumeration<F>("SetActiveOnClickController.FlagSetActive")
      .value("activeTrue", F::activeTrue)
      .value("activeFalse", F::activeFalse);
  using C = SetActiveOnClickController;
  reg.component<C>("SetActiveOnClickController").field<&C::go>("go").field<&C::flag>("flag");
}

}  // namespace tunas
