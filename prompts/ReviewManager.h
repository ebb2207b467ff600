// Counts the starts of its scene and, now and then, slides in the pop-up that asks the user to review the
// game: after `totalCounterNeeded` starts first, then 10 more each time it has shown.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class ReviewManager : public Component {
 public:
  static void Register(Registry& reg);

  int totalCounterNeeded = 0;  // the scene's threshold, until the store holds one
  int currentCounter = 0;
  Ref<GameObject> panelReview;  // optional; carries the "move in" tween

  void Start() override;
};

}  // namespace tunas
