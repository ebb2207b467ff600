// A piece of scrolling scenery: it moves left with the collecting game's speed times `factor`
// (a factor below 1 for far-away pieces) and, once past x = -5, comes in again at `goToXpos`.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class PropsMovement : public Component {
 public:
  static constexpr float kLeftEdge = -5.f;
  static void Register(Registry& reg);

  float factor = 1.f;
  float goToXpos = 0.f;

  void LateUpdate() override;
};

}  // namespace tunas
