// A pressable element: a click (a down and an up on it) runs its onClick bindings, when it is
// interactable. Code may add listeners to onClick too.
#pragma once
#include "platform/reflect/Event.h"
#include "platform/ui/Selectable.h"

namespace tunas {

class Registry;

class Button : public Selectable {
 public:
  static void Register(Registry& reg);

  Event onClick;

  void OnPointerClick(PointerEventData& data) override;
  // Runs the click as a tap would (when interactable).
  void Press();
};

}  // namespace tunas
