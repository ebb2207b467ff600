/*
 * Passes static calls on to the current PhysicsWorld, and does nothing or returns nullptr when
 * there is none. Install creates that world, whose constructor makes it the current one.
 */
#include "platform/physics/Physics2D.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/Camera.h"

namespace tunas {

void Physics2D::Install(Engine& engine) {
  // Owned by the engine's step, so it lives exactly as long as the engine.
  auto world = std::make_shared<PhysicsWorld>();
  engine.SetSystem(FrameSystem::Physics, [world] { world->Step(Time::deltaTime()); });
}

void Physics2D::Press(Vector2 screen, bool down) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return;
  // Handled before the camera is looked up, so a release still arrives when there is no main
  // camera.
  if (!down) {
    world->Release();
    return;
  }
  if (Camera* camera = Camera::main()) world->Press(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->OverlapPoint(point) : nullptr;
}

}  // namespace tunas
