/*
 * Sends playerGo to the point pressed on this object, turning it to face the way it goes. Each
 * press replaces the previous move.
 */
#include "arcade/PlayerMovePointClick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/world/Camera.h"

namespace tunas {

void PlayerMovePointClick::OnMouseDown() {
  Camera* camera = Camera::main();
  if (!playerGo || !camera) {
    Log::Error("PlayerMovePointClick: needs a playerGo and a main camera");
    return;
  }
  Vector2 pointer = Input::mousePosition();
  Vector3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  Transform& player = playerGo->transform();
  // Pauses the earlier move first, or two tweens would pull the player to different points.
  Tweens::Pause(*playerGo);
  Tweens::MoveAtSpeed(*playerGo, {p.x, p.y, 0}, kSpeed);
  Vector3 d = p - player.position();
  // Radians to degrees: a press up and to the left, d = (-1, 1), gives 135.
  angle = std::atan2(d.y, d.x) * 57.29578f;
  // Leftward moves flip the player around x and negate the angle, so it is not upside down.
  player.SetRotation(d.x < 0 ? Quaternion::Euler(-180, 0, -angle) : Quaternion::Euler(0, 0, angle));
}

void PlayerMovePointClick::Register(Registry& reg) {
  reg.component<PlayerMovePointClick>("PlayerMovePointClick")
      .field<&PlayerMovePointClick::playerGo>("playerGo")
      .field<&PlayerMovePointClick::angle>("angle");
}

}  // namespace tunas
