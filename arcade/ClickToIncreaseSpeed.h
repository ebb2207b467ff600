// A press area that scrolls the collecting game faster while it is held: 3 units a second while
// pressed, 1.5 once released.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class ClickToIncreaseSpeed : public Component {
 public:
  static constexpr float kFastSpeed = 3.f;
  static constexpr float kNormalSpeed = 1.5f;
  static void Register(Registry& reg);

  void OnMouseDown() override;
  void OnMouseUp() override;
};

}  // namespace tunas
