// The Box2D world of one engine, built by Physics2D::Install and gone with that engine.
// Each step, in order:
//   1. sync: enabled colliders get fixtures on the body of their Rigidbody2D (or a static body of
//      their own), worked out again only when a tree changed (Object::treeVersion), a collider
//      came or went, or a body is not simulated; bodies take their type and settings from
//      Rigidbody2D; an object whose transform code changed since the last step is moved there;
//   2. Box2D steps; its contact listener only queues contacts. When no body is dynamic and none
//      has a velocity, nothing can move or touch in Box2D: a step of no time settles its pairs;
//   3. dynamic and kinematic bodies write their position, angle and velocity back;
//   4. trigger overlaps Box2D does not look at (neither body dynamic, one kinematic) are found;
//   5. the queued contacts are delivered, OnTriggerEnter2D and OnCollisionEnter2D, to every
//      component of both objects. Delivery happens after the step, never inside it. It skips
//      colliders destroyed before delivery began and those disabled in the meantime; a side that
//      a handler marks for destruction during delivery still hears every contact of this step.
// Which pairs report follows the common 2D engine rules: a trigger reports with any collider when
// at least one body is dynamic or kinematic; solid contacts report when one body is dynamic.
// Contacts and presses reach every component of the object, enabled or not, so that a handler can
// switch a behaviour on in response.
#pragma once
#include <memory>

#include "platform/core/Vector3.h"

namespace tunas {

class Collider2D;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current();  // nullptr when no engine installed physics

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Step(float seconds);
  // The first enabled collider whose shape holds `point`: the nearest to the camera (lowest z),
  // then the earliest enabled.
  Collider2D* OverlapPoint(Vector2 point);
  // A press at a world point: OnMouseDown to the object of the collider under it; the release
  // brings OnMouseUp to that same object.
  void Press(Vector2 point);
  void Release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tunas
