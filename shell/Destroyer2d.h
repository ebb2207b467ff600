// A zone that removes whatever comes into it: an object entering its trigger, or touching its
// solid collider, is destroyed (a falling item that reaches the floor, say).
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class Destroyer2d : public Component {
 public:
  static void Register(Registry& reg);

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnCollisionEnter2D(Collision2D& collision) override;
};

}  // namespace tunas
