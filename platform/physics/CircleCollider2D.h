// A circle collider: `radius` in the object's units, scaled by the larger of the object's x and y
// scales.
#pragma once
#include "platform/physics/Collider2D.h"

namespace tunas {

class Registry;

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  ColliderShape shape() const override;
  static void Register(Registry& reg);
};

}  // namespace tunas
