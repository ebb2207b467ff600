/*
 * Subscribes to the Button on its own object and, at each click, applies the current width and
 * height again with the full-screen flag inverted. Without a Button nothing is hooked up.
 */
#include "colouring/FullScreenButtonController.h"

#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/ui/Button.h"

namespace tunas {

void FullScreenButtonController::Start() {
  if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { OnButtonClick(); });
}

void FullScreenButtonController::OnButtonClick() {
  Screen::SetResolution(Screen::width(), Screen::height(), !Screen::fullScreen());
}

void FullScreenButtonController::Register(Registry& reg) {
  reg.component<FullScreenButtonController>("FullScreenButtonController");
}

}  // namespace tunas
