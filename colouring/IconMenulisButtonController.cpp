/*
 * Picks the picture for child 0's image once the base class has looked for a thumbnail. A page
 * that is not blank gets its own icon, if it has one, with or without a thumbnail.
 */
#include "colouring/IconMenulisButtonController.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/VectorImage.h"

namespace tunas {

void IconMenulisButtonController::ShowIcon(bool shown) {
  auto* icon = iconImage();
  if (!icon) return;
  // Enabled even when tex2d is unset; the image then keeps the sprite it had.
  if (!shown && Page.blank && flagShowTex2d) {
    icon->SetEnabled(true);
    if (tex2d) icon->sprite = tex2d;
  }
  if (!Page.blank && Page.icon) icon->sprite = Page.icon;
}

void IconMenulisButtonController::Register(Registry& reg) {
  reg.component<IconMenulisButtonController>("IconMenulisButtonController")
      .field<&IconMenulisButtonController::Page>("Page")
      .field<&IconMenulisButtonController::tex2d>("tex2d")
      .field<&IconMenulisButtonController::flagShowTex2d>("flagShowTex2d");
}

}  // namespace tunas
