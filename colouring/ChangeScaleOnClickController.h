// A line-size button: a click sets the canvas's brush scale.
#pragma once
#include "platform/colouring/LineConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class ChangeScaleOnClickController : public Component {
 public:
  static void Register(Registry& reg);

  Ref<tunas::LineConfig> LineConfig;
  float size = 1.f;

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tunas
