/*
 * Writes one of two fixed speeds into the collecting game's propsSpeed, so a release sets the
 * normal speed whatever value stood there before the press.
 */
#include "arcade/ClickToIncreaseSpeed.h"

#include "arcade/MiniGameKumpulHuruf.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ClickToIncreaseSpeed::OnMouseDown() {
  if (MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::Instance()) game->propsSpeed = kFastSpeed;
}

void ClickToIncreaseSpeed::OnMouseUp() {
  if (MiniGameKumpulHuruf* game = MiniGameKumpulHuruf::Instance()) game->propsSpeed = kNormalSpeed;
}

void ClickToIncreaseSpeed::Register(Registry& reg) {
  reg.component<ClickToIncreaseSpeed>("ClickToIncreaseSpeed");
}

}  // namespace tunas
