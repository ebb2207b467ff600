/*
 * Registers the component under its name with its canvas and size handler references, so that
 * scene files can fill both.
 */
#include "platform/colouring/ScreenCameraController.h"

#include "platform/reflect/Registry.h"

namespace tunas {

void ScreenCameraController::Register(Registry& reg) {
  reg.component<ScreenCameraController>("ScreenCameraController")
      .field<&ScreenCameraController::canvas>("canvas")
      .field<&ScreenCameraController::cameraSizeHandler>("cameraSizeHandler");
}

}  // namespace tunas
