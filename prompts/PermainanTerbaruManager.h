// Counts the starts of its scene and, now and then, slides in the pop-up that asks the user to see the
// maker's latest games: after `totalCounterNeeded` starts first, then 7 more each time it has shown.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class PermainanTerbaruManager : public Component {
 public:
  static void Register(Registry& reg);

  int totalCounterNeeded = 0;  // the scene's threshold, until the store holds one
  int currentCounter = 0;
  Ref<GameObject> panelPermainanTerbaru;  // optional; carries the "move in" tween

  void Start() override;
};

}  // namespace tunas
