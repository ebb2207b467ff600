// A 2D body for its object and the colliders on it and below it. Dynamic bodies fall with the
// world's gravity (9.81 units/s² down) times gravityScale and are pushed by contacts; the world
// writes their position back to the object after each step. Kinematic bodies move by their
// velocity or by code and are not pushed. Fields are read at each step, so code may change them
// at any time; velocity holds the body's velocity after the last step.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float gravityScale = 1;
  Vector2 velocity;
  bool simulated = true;  // off: its colliders are out of the world
  bool freezeRotation = false;

  static void Register(Registry& reg);
};

}  // namespace tunas
