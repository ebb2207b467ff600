// Keeps its own scene object alive across scene loads. No duplicate test: each load of a scene
// that holds one leaves one more persistent copy.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class DontDestroy : public Component {
 public:
  void Start() override;
  static void Register(Registry& reg);
};

}  // namespace tunas
