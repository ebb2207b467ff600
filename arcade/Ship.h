// A jumping player: a press on its ClickToJump area throws it up with (jumpHeightX, jumpHeightY),
// but only from the ground; touching an object tagged "ground" lets it jump again.
#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class Registry;

class Ship : public Component {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<AudioClip> clipJump;
  float jumpHeightX = 0.f;
  float jumpHeightY = 0.f;
  bool isGrounded = false;

  void Jump();
  void OnCollisionEnter2D(Collision2D& collision) override;
};

}  // namespace tunas
