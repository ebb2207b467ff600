// Marks where the colouring canvas goes: whenever its own rectangle moves or changes size (a new
// window size, a turned tablet), it tells the colouring kit's size handler the viewport offset of
// that rectangle and has it fit the canvas there again.
#pragma once
#include <array>

#include "platform/colouring/ScreenCameraController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/world/Graphics.h"

namespace tunas {

class RectTransform;
class Registry;

class RectToCanvasPosition : public Component {
 public:
  static void Register(Registry& reg);

  Ref<tunas::ScreenCameraController> ScreenCameraController;

  // The rectangle's four corners in screen pixels, y up from the bottom-left: bottom-left,
  // top-left, top-right, bottom-right.
  static std::array<Vector3, 4> GetScreenRect(const RectTransform& rectTransform);

  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<RectTransform> _rt;
  bool changed_ = true;  // the first frame fits the canvas
  Rect last_{};
};

}  // namespace tunas
