/*
 * Registers the action as a plain record, exposing its name and its event as fields.
 */
#include "shell/AnimationAction.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void AnimationAction::Register(Registry& reg) {
  reg.record<AnimationAction>("AnimationAction")
      .field<&AnimationAction::name>("name")
      .field<&AnimationAction::actionEvent>("actionEvent");
}

}  // namespace tunas
