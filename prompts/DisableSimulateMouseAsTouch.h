// Stops touches from also arriving as mouse presses, for the rest of the run, once its scene has started:
// scenes that read touches themselves would otherwise see each tap twice.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class DisableSimulateMouseAsTouch : public Component {
 public:
  static void Register(Registry& reg);

  void Start() override;
};

}  // namespace tunas
