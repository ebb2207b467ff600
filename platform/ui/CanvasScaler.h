// How big a canvas's reference pixels are on this screen. ScaleWithScreenSize blends the width
// and height ratios to the reference resolution in log space (matchWidthOrHeight 0 follows the
// width, 1 the height), so a 1280 x 720 layout fills any screen of that shape and stays balanced
// on other shapes. With screenMatchMode Expand the factor is the smaller ratio instead, so the whole
// reference area always shows (a 4:3 or 21:9 screen adds room above and below or at the sides, and
// corner-anchored controls go to the corners). ConstantPixelSize uses scaleFactor as it is set.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
  static void Register(Registry& reg);

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // in ScaleWithScreenSize, the factor last computed

  // The factor for a screen of this size (and remembers it in scaleFactor).
  float ScaleFor(int screenWidth, int screenHeight);

 private:
  // What the last factor was worked out from: a canvas asks twice a frame, mostly the same.
  struct From {
    int w = 0, h = 0;
    Vector2 reference;
    ScreenMatchMode mode{};
    float match = 0;
    bool operator==(const From&) const = default;
  };
  From from_;
  float computed_ = 0;  // 0: none yet
};

}  // namespace tunas
