/*
 * Keeps a two-state switch and its graphic in step: a click goes through SetIsOn, which stores the
 * state, shows it, then tells the bindings and the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"

namespace tunas {

void Toggle::Register(Registry& reg) {
  auto r = reg.component<Toggle>("Toggle");
  Selectable::AddFields(r);
  r.field<&Toggle::isOn>("isOn")
      .field<&Toggle::graphic>("graphic")
      .field<&Toggle::onValueChanged>("onValueChanged")
      .op<&Toggle::SetIsOn>("SetIsOn");
}

void Toggle::Awake() { ShowState(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // State and graphic are settled before anyone is told, so a handler that reads isOn finds the
  // new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke();
  listeners_.Call(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (interactable) SetIsOn(!isOn);
}

void Toggle::Update() {
  Selectable::Update();
  ShowState();  // isOn may have been set as a field
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

}  // namespace tunas
