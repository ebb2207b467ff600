// The named actions of an object, run by name from animation events; every entry with the name
// runs, in order.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "shell/AnimationAction.h"

namespace tunas {

class Registry;

class AnimationActions : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<AnimationAction> events;

  void InvokeAnimationAction(std::string name);
};

}  // namespace tunas
