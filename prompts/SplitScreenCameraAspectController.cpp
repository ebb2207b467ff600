/*
 * Takes the camera on its own object at Start and gives it the aspect of half the screen on every
 * Update.
 */
#include "prompts/SplitScreenCameraAspectController.h"

#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/world/Camera.h"

namespace tunas {

void SplitScreenCameraAspectController::Start() { cam = GetComponent<Camera>(); }

void SplitScreenCameraAspectController::Update() {
  if (!cam || Screen::height() <= 0) return;  // a minimised window has no height to divide by
  // A screen of 1920 by 1080 gives 960 / 1080, about 0.89.
  cam->SetAspect(Screen::width() * 0.5f / Screen::height());
}

void SplitScreenCameraAspectController::Register(Registry& reg) {
  using S = SplitScreenCameraAspectController;
  reg.component<S>("SplitScreenCameraAspectController").field<&S::cam>("cam");
}

}  // namespace tunas
