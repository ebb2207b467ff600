/*
 * Follows the Toggle on its own object and makes the graphic's object active exactly when a change
 * leaves the toggle off.
 */
#include "colouring/DisableToggleGraphicThenOn.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"

namespace tunas {

void DisableToggleGraphicThenOn::Start() {
  toggle = GetComponent<Toggle>();
  if (!toggle) return;
  // The callback holds its own Ref and tests it before reading isOn.
  Ref<Toggle> t = toggle;
  toggle->onValueChanged.AddListener(*this, [this, t] {
    if (t) OnToggleChange(t->isOn);
  });
}

void DisableToggleGraphicThenOn::OnToggleChange(bool isOn) {
  if (toggle && toggle->graphic) toggle->graphic->gameObject()->SetActive(!isOn);
}

void DisableToggleGraphicThenOn::Register(Registry& reg) {
  reg.component<DisableToggleGraphicThenOn>("DisableToggleGraphicThenOn");
}

}  // namespace tunas
