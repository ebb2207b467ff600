// A button that switches between full screen and a window at the same size.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class FullScreenButtonController : public Component {
 public:
  static void Register(Registry& reg);

  void Start() override;

 private:
  void OnButtonClick();
};

}  // namespace tunas
