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

}  // namespace tunas
