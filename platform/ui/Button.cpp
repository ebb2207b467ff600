/*
 * Registers the button's bindings and sends both pointer clicks and the bound Press through one
 * check, so neither invokes onClick while the button is disabled or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"

namespace tunas {

void Button::Register(Registry& reg) {
  auto r = reg.component<Button>("Button");
  Selectable::AddFields(r);
  r.field<&Button::onClick>("onClick").op<&Button::Press>("Press");
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace tunas
