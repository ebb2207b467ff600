// Marks the letter-matching screen; the play itself is DragDropMatchingItem's.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class PadankanHurufManager : public Component {
 public:
  static void Register(Registry& reg);
};

}  // namespace tunas
