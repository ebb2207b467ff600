// The engine's 2D physics: Install builds the world of an engine (replacing the previous one),
// steps it in the Simulate phase and routes presses off the interface to the collider under the
// pointer (through the main camera). The world goes with the engine.
#pragma once
#include "platform/core/Vector3.h"

namespace tunas {

class Collider2D;
class Engine;

class Physics2D {
 public:
  static void Install(Engine& engine);
  // The first enabled collider under a world point, or nullptr (also without a world).
  static Collider2D* OverlapPoint(Vector2 point);
};

}  // namespace tunas
