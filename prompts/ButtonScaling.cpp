/*
 * A press adds scaleOffset to the x and y scale and Release subtracts it, with pressed_ pairing
 * the two. Pointer up and disabling both lead to Release, so whichever comes first undoes the
 * press and the other does nothing.
 */
#include "prompts/ButtonScaling.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ButtonScaling::OnPointerDown(PointerEventData&) {
  if (pressed_) return;
  pressed_ = true;
  // Added rather than set, so a scale of 1 goes to 1.1 and back, and another size works alike.
  transform().localScale.x += scaleOffset;
  transform().localScale.y += scaleOffset;
}

void ButtonScaling::OnPointerUp(PointerEventData&) { Release(); }
void ButtonScaling::OnDisable() { Release(); }

void ButtonScaling::Release() {
  if (!pressed_) return;
  pressed_ = false;
  transform().localScale.x -= scaleOffset;
  transform().localScale.y -= scaleOffset;
}

void ButtonScaling::Register(Registry& reg) {
  reg.component<ButtonScaling>("ButtonScaling").field<&ButtonScaling::scaleOffset>("scaleOffset");
}

}  // namespace tunas
