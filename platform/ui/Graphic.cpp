/*
 * Holds the tinting, hit test and aspect arithmetic that the drawn elements share.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

Color32 Graphic::drawColor() const {
  Color c = color.ToColor();
  return Color32::FromColor({c.r * stateTint_.r, c.g * stateTint_.g, c.b * stateTint_.b, c.a * stateTint_.a});
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 screenPixels) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPixels);
}

// The side that limits keeps its length and the other is centred: ratio 1 in a 200 x 100 box gives
// 100 x 100, moved 50 right. A ratio or box side of zero or less returns the box unchanged.
Rect Graphic::FitAspect(const Rect& box, float aspect) {
  if (aspect <= 0 || box.w <= 0 || box.h <= 0) return box;
  if (box.w / box.h > aspect) {
    float w = box.h * aspect;
    return {box.x + (box.w - w) / 2, box.y, w, box.h};
  }
  float h = box.w / aspect;
  return {box.x, box.y + (box.h - h) / 2, box.w, h};
}

// The reverse choice: ratio 1 over 200 x 100 gives 200 x 200, starting 50 above the box.
Rect Graphic::CoverAspect(const Rect& box, float aspect) {
  if (aspect <= 0 || box.w <= 0 || box.h <= 0) return box;
  if (box.w / box.h > aspect) {
    float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) / 2, box.w, h};
  }
  float w = box.h * aspect;
  return {box.x + (box.w - w) / 2, box.y, w, box.h};
}

}  // namespace tunas
