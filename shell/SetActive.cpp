/*
 * Switches objects on and off through operations that scene bindings call by name. The direct
 * calls act at once on a given object, this component's own object or a parent. The delayed ones
 * end in SetLater, a coroutine that waits `delay` seconds and then acts if its target is still
 * there. The transition pair works through named tweens instead.
 */
#include "shell/SetActive.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"

namespace tunas {
namespace {
// A root object has no parent, so the call does nothing for it.
void SetParent(GameObject* go, bool value) {
  if (go && go->parent()) go->parent()->SetActive(value);
}
}  // namespace

void SetActive::SetActiveTrue(GameObject* go) {
  if (go) go->SetActive(true);
}
void SetActive::SetActiveFalse(GameObject* go) {
  if (go) go->SetActive(false);
}

void SetActive::SetActiveTrueWithDelay(GameObject* go) { StartCoroutine(IESetActiveTrueWithDelay(go)); }
void SetActive::SetActiveFalseWithDelay(GameObject* go) { StartCoroutine(IESetActiveFalseWithDelay(go)); }
// The raw pointer turns into a Ref in this call, before the wait begins, so the coroutine does not
// hold the bare pointer.
Routine SetActive::IESetActiveTrueWithDelay(GameObject* go) { return SetLater(go, true); }
Routine SetActive::IESetActiveFalseWithDelay(GameObject* go) { return SetLater(go, false); }

// The target is held by handle: it may be destroyed during the wait.
Routine SetActive::SetLater(Ref<GameObject> go, bool value) {
  co_await Wait(delay);
  // A null target given at the start also ends here, after the full wait.
  if (go) go->SetActive(value);
}

void SetActive::SetParentActiveTrue(GameObject* go) { SetParent(go, true); }
void SetActive::SetParentActiveFalse(GameObject* go) { SetParent(go, false); }
void SetActive::SetThisActiveTrue() { gameObject()->SetActive(true); }
void SetActive::SetThisActiveFalse() { gameObject()->SetActive(false); }
void SetActive::SetThisParentActiveTrue() { SetParent(gameObject(), true); }
void SetActive::SetThisParentActiveFalse() { SetParent(gameObject(), false); }

void SetActive::SetActiveTrueWithTransition(GameObject* go) {
  if (!go) return;
  // Switched on before the tweens restart, so the object is there to be seen as it slides in.
  go->SetActive(true);
  Tweens::Restart(*go, "move in");
}

void SetActive::SetActiveFalseWithTransition(GameObject* go) {
  // Only the slide starts here; the object stays active, and switching it off is left to another
  // call such as SetActiveFalse.
  if (go) Tweens::Restart(*go, "move out");
}

void SetActive::Register(Registry& reg) {
  reg.component<SetActive>("SetActive")
      .field<&SetActive::delay>("delay")
      .op<&SetActive::SetActiveTrue>("SetActiveTrue")
      .op<&SetActive::SetActiveFalse>("SetActiveFalse")
      .op<&SetActive::SetActiveTrueWithDelay>("SetActiveTrueWithDelay")
      .op<&SetActive::IESetActiveTrueWithDelay>("IESetActiveTrueWithDelay")
      .op<&SetActive::SetActiveFalseWithDelay>("SetActiveFalseWithDelay")
      .op<&SetActive::IESetActiveFalseWithDelay>("IESetActiveFalseWithDelay")
      .op<&SetActive::SetParentActiveTrue>("SetParentActiveTrue")
      .op<&SetActive::SetParentActiveFalse>("SetParentActiveFalse")
      .op<&SetActive::SetThisActiveTrue>("SetThisActiveTrue")
      .op<&SetActive::SetThisActiveFalse>("SetThisActiveFalse")
      .op<&SetActive::SetThisParentActiveTrue>("SetThisParentActiveTrue")
      .op<&SetActive::SetThisParentActiveFalse>("SetThisParentActiveFalse")
      .op<&SetActive::SetActiveTrueWithTransition>("SetActiveTrueWithTransition")
      .op<&SetActive::SetActiveFalseWithTransition>("SetActiveFalseWithTransition");
}

}  // namespace tunas
