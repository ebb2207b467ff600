/*
 * Looks up the Ship component anew at each press and has it jump; an unset object, or one without
 * that component, logs an error instead.
 */
#include "arcade/ClickToJump.h"

#include "arcade/Ship.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ClickToJump::OnMouseDown() {
  if (Ship* s = ship ? ship->GetComponent<Ship>() : nullptr)
    s->Jump();
  else
    Log::Error("ClickToJump: " + gameObject()->name + " has no ship to jump");
}

void ClickToJump::Register(Registry& reg) {
  reg.component<ClickToJump>("ClickToJump").field<&ClickToJump::ship>("ship");
}

}  // namespace tunas
