// Fits the colouring canvas into a viewport: the screen less an offset on each side (integer
// pixels; bottom and top measured from their own edges). ResetSize places the canvas's rectangle
// at the largest size of the page's shape that fits the viewport, centred in it, so the page is
// never squeezed and never runs under the tools beside it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class CanvasController;
class Registry;

class CameraSizeHandler : public Component {
 public:
  static void Register(Registry& reg);

  int left = 0, bottom = 0, right = 0, top = 0;  // the viewport offset

  void Init(CanvasController& canvas);
  void ResetSize();

 private:
  Ref<CanvasController> canvas_;
};

}  // namespace tunas
