#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace tunas {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Asked for every collider at every step: the components are looked at where they are.
  for (GameObject* o = gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

}  // namespace tunas
