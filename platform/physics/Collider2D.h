// The common part of the 2D colliders: an offset from the object's origin, the trigger switch and
// the component's own enabled switch (a disabled collider is out of the world: no contacts, no
// point queries). A collider belongs to the nearest Rigidbody2D on its object or above it; without
// one it is a static body that follows its object when code moves it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/reflect/ComponentRegistration.h"

namespace tunas {

class Rigidbody2D;

// A collider's outline in its own object's space, before that object's scale.
struct ColliderShape {
  bool circle = false;
  Vector2 center;
  Vector2 size;       // box
  float radius = 0;   // circle
};

class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;
  // The active, enabled Rigidbody2D this collider moves with, or nullptr (a static collider).
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class C>
  static void AddCommonFields(ComponentRegistration<C>& reg) {
    reg.template field<&Collider2D::offset>("offset").template field<&Collider2D::isTrigger>("isTrigger");
  }
};

}  // namespace tunas
