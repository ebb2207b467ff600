// Runs its onPassed bindings only after a grown-up passes the check: the way to a grown-ups' screen
// or a change a child must not make (more play time, the profiles page).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"

namespace tunas {

class ParentGate;
class Registry;

class GatedAction : public Component {
 public:
  static void Register(Registry& reg);

  Ref<ParentGate> parentGate;  // without it nothing runs
  Event onPassed;

  void Ask();

 private:
  void Passed();
};

}  // namespace tunas
