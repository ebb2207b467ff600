// A press area that sends the player to the pressed point at a steady 3 units a second, turned to
// face where it goes; going left it is turned over on its back axis rather than upside down.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class PlayerMovePointClick : public Component {
 public:
  static constexpr float kSpeed = 3.f;
  static void Register(Registry& reg);

  Ref<GameObject> playerGo;
  float angle = 0.f;

  void OnMouseDown() override;
};

}  // namespace tunas
