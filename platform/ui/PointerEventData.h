// What an interface pointer event tells its handler: where the pointer is and was pressed, how
// far it moved since the last event, and which objects it entered and pressed.
#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tunas {

struct PointerEventData {
  Vector2 position;       // drawable pixels, y down
  Vector2 pressPosition;  // where the current press began
  Vector2 delta;          // movement since the previous frame's event
  Ref<GameObject> pointerEnter;  // the element under the pointer (the raycast hit)
  Ref<GameObject> pointerPress;  // the object that took the current press's down
  Ref<GameObject> pointerDrag;   // the object that takes the current press's drags
  bool dragging = false;
  // Cleared by a drag handler that takes the press over (a scrolling strip): no click follows.
  bool eligibleForClick = true;
};

}  // namespace tunas
