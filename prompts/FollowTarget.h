// Moves its object, axis by axis, toward a followed point: by default the place the object had
// when the scene started, so a dragged item let go glides back home. `isRunning` is switched off
// by whatever carries the object by hand (the matching game, while an item is dragged).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class FollowTarget : public Component {
 public:
  enum class FollowMethod { LERP = 0, SMOOTH_DAMP = 1, SMOOTH_STEP = 2, MOVE_TOWARD = 3 };

  static void Register(Registry& reg);

  Vector3 traget{};
  float tragetDistanceOffset = 0.1f;
  bool reachedTarget = false;
  bool isRunning = true;
  bool stopFollowAfterReachTarget = false;
  float speed = 10.f;
  bool followX = false;
  bool followY = false;
  bool followZ = false;
  int tragetIndex = 0;
  float xpos = 0;
  float ypos = 0;
  float zpos = 0;
  float smoothDampVelocity = 0;  // one state for all three axes, as the smoothing has always had
  FollowMethod followMethod = FollowMethod::LERP;

  void Start() override;
  void Update() override;
  float GetValue(float current, float target);
};

}  // namespace tunas
