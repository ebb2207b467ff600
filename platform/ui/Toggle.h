// An on/off switch: a click flips isOn; its `graphic` (the check mark) is drawn only while on.
// Every change runs the onValueChanged bindings (with the arguments the scene gives them) and the
// code listeners, which receive the new value.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"
#include "platform/ui/Selectable.h"

namespace tunas {

class Graphic;
class Registry;

class Toggle : public Selectable {
 public:
  static void Register(Registry& reg);

  bool isOn = true;
  Ref<Graphic> graphic;
  Event onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void AddValueListener(Component& owner, std::function<void(bool)> listener) {
    listeners_.Add(owner, std::move(listener));
  }

  void OnPointerClick(PointerEventData& data) override;
  void Awake() override;
  void Update() override;

 private:
  void ShowState();
  Listeners<bool> listeners_;
};

}  // namespace tunas
