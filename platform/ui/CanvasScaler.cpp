/*
 * Turns a screen size into a canvas scale and keeps the result with its inputs, so a repeated
 * query skips the logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void CanvasScaler::Register(Registry& reg) {
  reg.enumeration<ScaleMode>("ScaleMode")
      .value("ConstantPixelSize", ScaleMode::ConstantPixelSize)
      .value("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize);
  reg.enumeration<ScreenMatchMode>("ScreenMatchMode")
      .value("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight)
      .value("Expand", ScreenMatchMode::Expand);
  reg.component<CanvasScaler>("CanvasScaler")
      .field<&CanvasScaler::uiScaleMode>("uiScaleMode")
      .field<&CanvasScaler::referenceResolution>("referenceResolution")
      .field<&CanvasScaler::screenMatchMode>("screenMatchMode")
      .field<&CanvasScaler::matchWidthOrHeight>("matchWidthOrHeight")
      .field<&CanvasScaler::scaleFactor>("scaleFactor");
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // A broken reference or an empty window keeps the last good factor.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  const From now{screenWidth, screenHeight, referenceResolution, screenMatchMode, matchWidthOrHeight};
  // scaleFactor is public and may have been set since, so the cached value is written back too.
  if (computed_ > 0 && now == from_) return scaleFactor = computed_;
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  // Expand picks whichever logarithm is smaller by making the blend all height or all width.
  float match = screenMatchMode == ScreenMatchMode::Expand ? (logH < logW ? 1.f : 0.f) : Mathf::Clamp01(matchWidthOrHeight);
  // A 2560 x 720 screen over a 1280 x 720 reference gives logW 1 and logH 0: match 0.5 yields
  // 2^0.5, about 1.41, and Expand yields 1.
  scaleFactor = std::exp2(logW + (logH - logW) * match);
  from_ = now;
  computed_ = scaleFactor;
  return scaleFactor;
}

}  // namespace tunas
