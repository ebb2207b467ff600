// A named action that an animation event can run: the calls the scene content attaches to it.
#pragma once
#include <string>

#include "platform/reflect/Event.h"

namespace tunas {

class Registry;

struct AnimationAction {
  static void Register(Registry& reg);

  std::string name;
  Event actionEvent;

  void InvokeAnimationAction() { actionEvent.Invoke(); }
};

}  // namespace tunas
