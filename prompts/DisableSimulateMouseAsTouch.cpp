/*
 * One static input switch is thrown at Start; disabling or destroying this component does not
 * throw it back.
 */
#include "prompts/DisableSimulateMouseAsTouch.h"

#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void DisableSimulateMouseAsTouch::Start() { Input::SetSimulateMouseWithTouches(false); }

void DisableSimulateMouseAsTouch::Register(Registry& reg) {
  reg.component<DisableSimulateMouseAsTouch>("DisableSimulateMouseAsTouch");
}

}  // namespace tunas
