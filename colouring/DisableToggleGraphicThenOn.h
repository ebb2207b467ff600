// A tool toggle whose graphic (the plain look) shows only while it is off, so the chosen tool
// stands out by its "on" look underneath.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace tunas {

class Registry;

class DisableToggleGraphicThenOn : public Component {
 public:
  static void Register(Registry& reg);

  Ref<Toggle> toggle;

  void Start() override;

 private:
  void OnToggleChange(bool isOn);
};

}  // namespace tunas
