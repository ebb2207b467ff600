// A camera that shows half the screen's width (one side of a split view): its width-to-height
// ratio follows the screen every frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Camera;
class Registry;

class SplitScreenCameraRatioController : public Component {
 public:
  static void Register(Registry& reg);

  Ref<Camera> cam;  // the camera on this object, found before the first frame

  void Start() override;
  void Update() override;
};

}  // namespace tunas
