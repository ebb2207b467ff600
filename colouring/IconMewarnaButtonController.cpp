/*
 * Puts the page's icon on child 0's image whether or not a thumbnail was found. A blank page, or
 * one without an icon, leaves that image unchanged.
 */
#include "colouring/IconMewarnaButtonController.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/VectorImage.h"

namespace tunas {

void IconMewarnaButtonController::ShowIcon(bool) {
  auto* icon = iconImage();
  if (icon && !Page.blank && Page.icon) icon->sprite = Page.icon;
}

void IconMewarnaButtonController::Register(Registry& reg) {
  reg.component<IconMewarnaButtonController>("IconMewarnaButtonController")
      .field<&IconMewarnaButtonController::Page>("Page");
}

}  // namespace tunas
