/*
 * Awake looks up the rectangle, and LateUpdate compares its screen rectangle with the one last
 * handled. On a difference it turns two opposite corners into four margins, hands them to the size
 * handler, and then has it initialise with the canvas and reset its size.
 */
#include "prompts/RectToCanvasPosition.h"

#include "platform/colouring/CameraSizeHandler.h"
#include "platform/colouring/CanvasController.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

std::array<Vector3, 4> RectToCanvasPosition::GetScreenRect(const RectTransform& rectTransform) {
  std::array<Vector3, 4> corners;
  rectTransform.GetWorldCorners(corners.data());
  return corners;
}

void RectToCanvasPosition::Awake() { _rt = GetComponent<RectTransform>(); }

void RectToCanvasPosition::LateUpdate() {
  RectTransform* rt = _rt.get();
  if (!rt) return;
  Rect now = rt->screenRect();
  // Exact comparison is enough here, as last_ is a plain copy of an earlier reading.
  if (!changed_ && now.x == last_.x && now.y == last_.y && now.w == last_.w && now.h == last_.h) return;
  changed_ = false;
  last_ = now;
  tunas::ScreenCameraController* controller = ScreenCameraController.get();
  CameraSizeHandler* handler = controller ? controller->cameraSizeHandler.get() : nullptr;
  CanvasController* canvas = controller ? controller->canvas.get() : nullptr;
  if (!handler || !canvas) return;
  // Interface world units are already screen pixels, so the corners need no canvas scaling.
  auto corners = GetScreenRect(*rt);
  handler->left = static_cast<int>(corners[0].x);
  handler->bottom = static_cast<int>(corners[0].y);
  // Right and top are measured inwards from the far edges: on a screen 1000 wide, a right corner
  // at x 900 gives a margin of 100. The casts drop fractions of a pixel.
  handler->right = Screen::width() - static_cast<int>(corners[2].x);
  handler->top = Screen::height() - static_cast<int>(corners[2].y);
  handler->Init(*canvas);
  handler->ResetSize();
}

void RectToCanvasPosition::Register(Registry& reg) {
  reg.component<RectToCanvasPosition>("RectToCanvasPosition")
      .field<&RectToCanvasPosition::ScreenCameraController>("ScreenCameraController");
}

}  // namespace tunas
