// How big a canvas's reference pixels are on this screen. ScaleWithScreenSize blends the width
// and height ratios to the reference resolution in log space (matchWidthOrHeight 0 follows the
// width, 1 the height), so a 1280 x 720 layout fills any screen of that shape and stays balanced
// on other shapes. ConstantPixelSize uses scaleFactor as it is set.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static void Register(Registry& reg);

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // in ScaleWithScreenSize, the factor last computed

  // The factor for a screen of this size (and remembers it in scaleFactor).
  float ScaleFor(int screenWidth, int screenHeight);
};

}  // namespace tunas
