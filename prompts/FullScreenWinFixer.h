// Keeps a full-screen window at the size it has: when the display's mode differs from the window's size, the
// window's own size is set again, full screen.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class FullScreenWinFixer : public Component {
 public:
  static void Register(Registry& reg);

  void Update() override;
};

}  // namespace tunas
