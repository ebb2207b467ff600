/*
 * The step comes from the collecting game's ScrollStep, scaled by factor, and the wrap is tested
 * right after the move.
 */
#include "arcade/PropsMovement.h"

#include "arcade/MiniGameKumpulHuruf.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PropsMovement::LateUpdate() {
  Transform& t = transform();
  t.Translate(MiniGameKumpulHuruf::ScrollStep(factor));
  Vector3 p = t.position();
  // A piece at exactly -5 stays.
  if (p.x < kLeftEdge) t.SetPosition({goToXpos, p.y, 0});
}

void PropsMovement::Register(Registry& reg) {
  reg.component<PropsMovement>("PropsMovement")
      .field<&PropsMovement::factor>("factor")
      .field<&PropsMovement::goToXpos>("goToXpos");
}

}  // namespace tunas
