// A picture in the world: a vector picture (`sprite`) or a pixel picture (`picture`), centred on
// its object, tinted by `color`, turned with the object's z rotation.
// Its size in world units, before the object's scale: `size` when both sides are set; one side
// set keeps the picture's proportions; otherwise the picture's natural pixel size divided by
// `pixelsPerUnit` (a 256 x 256 picture is 2.56 units at the default 100). A background with
// `fillView` set instead covers the camera's whole view keeping its shape, so a screen of another
// shape crops it at two sides rather than showing bare bands.
#pragma once
#include <memory>

#include "platform/core/Colored.h"
#include "platform/core/Component.h"
#include "platform/world/Drawable.h"

namespace tunas {

class Registry;
class VectorPicture;
class Picture;
struct Rect;

class SpriteRenderer : public Component, public Drawable, public Colored {
 public:
  std::shared_ptr<VectorPicture> sprite;
  std::shared_ptr<Picture> picture;  // drawn when there is no sprite
  Color32 color{255, 255, 255, 255};
  int order = 0;  // the sorting order; registered as "sortingOrder"
  Vector2 size{0, 0};
  float pixelsPerUnit = 100.f;
  bool fillView = false;

  Vector2 localSize() const;  // world units before the object's scale
  Vector2 worldSize() const;  // after the object's scale
  // Where it lands on screen (pixels, y down), upright; false when the camera cannot show it.
  bool ScreenRect(const Camera& camera, Rect& out) const;

  int sortingOrder() const override { return order; }
  void Draw(Graphics& graphics, const Camera& camera) override;
  void PrefetchDraw() const override;
  Color32 GetColor() const override { return color; }
  void SetColor(Color32 c) override { color = c; }

  static void Register(Registry& reg);
};

}  // namespace tunas
