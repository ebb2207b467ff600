// Shows and hides objects for the scene's buttons and tween ends: at once, after `delay`, or with
// the "move in" / "move out" slides laid on the object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class SetActive : public Component {
 public:
  static void Register(Registry& reg);

  float delay = 1.0f;

  void SetActiveTrue(GameObject* go);
  void SetActiveFalse(GameObject* go);
  void SetActiveTrueWithDelay(GameObject* go);
  Routine IESetActiveTrueWithDelay(GameObject* go);
  void SetActiveFalseWithDelay(GameObject* go);
  Routine IESetActiveFalseWithDelay(GameObject* go);
  void SetParentActiveTrue(GameObject* go);
  void SetParentActiveFalse(GameObject* go);
  void SetThisActiveTrue();
  void SetThisActiveFalse();
  void SetThisParentActiveTrue();
  void SetThisParentActiveFalse();
  void SetActiveTrueWithTransition(GameObject* go);
  void SetActiveFalseWithTransition(GameObject* go);

 private:
  Routine SetLater(Ref<GameObject> go, bool value);
};

}  // namespace tunas
