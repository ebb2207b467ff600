// A press area that makes the Ship on `ship` jump.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class ClickToJump : public Component {
 public:
  static void Register(Registry& reg);

  Ref<GameObject> ship;

  void OnMouseDown() override;
};

}  // namespace tunas
