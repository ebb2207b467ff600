// Auto play's two-second pause: called at the end of each card, it moves to the next card two
// seconds later if auto play is still on then.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace tunas {

class Registry;

class AutoPlay : public Component {
 public:
  static void Register(Registry& reg);
  void CheckAutoPlay();
  Routine IECheckAutoPlay();
};

}  // namespace tunas
