// Places and scales its object by the screen: the position as fractions of the screen's width and height
// (from the bottom-left corner, as world y goes up), the scale as fractions of the world size of the screen
// or by the camera's aspect. Once when created, or every frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Camera;
class Registry;

class Responsive : public Component {
 public:
  enum class ScaleType { PERCENTAGE = 0, ASPECT_RATIO = 1 };
  enum class ResponsiveMode { AWAKE = 0, UPDATE = 1 };

  static void Register(Registry& reg);

  ScaleType scaleType = ScaleType::ASPECT_RATIO;
  ResponsiveMode responsiveMode = ResponsiveMode::AWAKE;
  float xposfrac = 0.5f;
  float yposfrac = 0.5f;
  float xscalefrac = 0.1f;
  float yscalefrac = 0.1f;
  float aspectfrac = 1.0f;
  bool doScale = true;
  bool doTranslate = true;
  bool isEnabled = true;
  Ref<Camera> cam;  // the main camera when not set

  void Awake() override;
  void Update() override;

 private:
  void SetPositionAndScale();
  void PercentagePositioning();
  void PercentageScaling();
  void AspectRatioScaling();
};

}  // namespace tunas
