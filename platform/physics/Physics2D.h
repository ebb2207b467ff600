// The engine's 2D physics: Install builds the world of an engine (replacing the previous one) and
// steps it in the frame's physics slot. The world goes with the engine.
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
  // A press off the interface (screen pixels, y down) goes to the collider under it, through the
  // main camera; its release to the collider that took it. The interface's router calls this
  // (the program wires the two together).
  static void Press(Vector2 screenPixels, bool down);
};

}  // namespace tunas
