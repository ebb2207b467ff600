#include "shell/AnimationActions.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void AnimationActions::InvokeAnimationAction(std::string name) {
  // A call may change `events` (or destroy this object): walk a copy.
  std::vector<AnimationAction> snapshot = events;
  for (auto& action : snapshot)
    if (action.name == name) action.InvokeAnimationAction();
}

void AnimationActions::Register(Registry& reg) {
  reg.component<AnimationActions>("AnimationActions")
      .field<&AnimationActions::events>("events")
      .op<&AnimationActions::InvokeAnimationAction>("InvokeAnimationAction");
}

}  // namespace tunas
