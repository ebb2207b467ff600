/*
 * Hands the physics world a circle outline, still unscaled; the circle flag makes it read radius
 * instead of the box size.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/reflect/Registry.h"

namespace tunas {

ColliderShape CircleCollider2D::shape() const {
  ColliderShape s;
  s.circle = true;
  s.center = offset;
  s.radius = radius;
  return s;
}

void CircleCollider2D::Register(Registry& reg) {
  auto r = reg.component<CircleCollider2D>("CircleCollider2D");
  AddCommonFields(r);
  r.field<&CircleCollider2D::radius>("radius");
}

}  // namespace tunas
