/*
 * Hands the physics world a box outline from the component's own size and offset, still unscaled,
 * and registers those fields.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/reflect/Registry.h"

namespace tunas {

ColliderShape BoxCollider2D::shape() const {
  ColliderShape s;
  s.center = offset;
  s.size = size;
  return s;
}

void BoxCollider2D::Register(Registry& reg) {
  auto r = reg.component<BoxCollider2D>("BoxCollider2D");
  AddCommonFields(r);
  r.field<&BoxCollider2D::size>("size");
}

}  // namespace tunas
