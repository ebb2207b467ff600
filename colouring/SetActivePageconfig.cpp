/*
 * A click hands this button's pageConfig to the canvas controller through SetPageConfig; without a
 * controller the click does nothing.
 */
#include "colouring/SetActivePageconfig.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void SetActivePageconfig::OnPointerClick(PointerEventData&) {
  if (canvasController) canvasController->SetPageConfig(pageConfig);
}

void SetActivePageconfig::Register(Registry& reg) {
  reg.component<SetActivePageconfig>("SetActivePageconfig")
      .field<&SetActivePageconfig::canvasController>("canvasController")
      .field<&SetActivePageconfig::pageConfig>("pageConfig");
}

}  // namespace tunas
