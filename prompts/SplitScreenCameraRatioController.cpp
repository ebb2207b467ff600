/*
 * Start finds the camera beside this component, and Update keeps its aspect at half the screen's
 * width over its full height.
 */
#include "prompts/SplitScreenCameraRatioController.h"

#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/world/Camera.h"

namespace tunas {

void SplitScreenCameraRatioController::Start() { cam = GetComponent<Camera>(); }

void SplitScreenCameraRatioController::Update() {
  if (!cam || Screen::height() <= 0) return;  // a minimised window has no height to divide by
  // Multiplying by 0.5f first makes the division a float one: 1280 by 800 gives 0.8.
  cam->SetAspect(Screen::width() * 0.5f / Screen::height());
}

void SplitScreenCameraRatioController::Register(Registry& reg) {
  using S = SplitScreenCameraRatioController;
  reg.component<S>("SplitScreenCameraRatioController").field<&S::cam>("cam");
}

}  // namespace tunas
