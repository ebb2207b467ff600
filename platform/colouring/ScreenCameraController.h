// The colouring kit's screen controller: the canvas of a book scene and the size handler that
// fits it into its place on the screen (RectToCanvasPosition tells the handler where).
#pragma once
#include "platform/colouring/CameraSizeHandler.h"
#include "platform/colouring/CanvasController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class ScreenCameraController : public Component {
 public:
  static void Register(Registry& reg);

  Ref<CanvasController> canvas;
  Ref<CameraSizeHandler> cameraSizeHandler;
};

}  // namespace tunas
