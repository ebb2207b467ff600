// A rectangle collider: `size` in the object's units, scaled with the object, turned with it.
#pragma once
#include "platform/physics/Collider2D.h"

namespace tunas {

class Registry;

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  ColliderShape shape() const override;
  static void Register(Registry& reg);
};

}  // namespace tunas
