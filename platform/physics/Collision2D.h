// What a component's OnCollisionEnter2D learns of a solid contact: the other object, its collider
// and body, and which of its own colliders was hit. Made by the physics world for one call.
#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tunas {

class Collision2D {
 public:
  Collision2D(Collider2D& other, Collider2D& own) : collider_(&other), otherCollider_(&own) {}

  GameObject* gameObject() const { return collider_ ? collider_->gameObject() : nullptr; }
  Transform* transform() const { return collider_ ? &collider_->transform() : nullptr; }
  Collider2D* collider() const { return collider_.get(); }         // the other object's collider
  Collider2D* otherCollider() const { return otherCollider_.get(); }  // this side's collider
  Rigidbody2D* rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }
  const std::string& tag() const {
    static const std::string none;
    return collider_ ? collider_->tag() : none;
  }
  bool CompareTag(std::string_view t) const { return tag() == t; }

 private:
  Ref<Collider2D> collider_;
  Ref<Collider2D> otherCollider_;
};

}  // namespace tunas
