// An interface picture: a raster Picture stretched over its rectangle (or fitted, keeping its
// shape, when preserveAspect is set), or, without a picture, the rectangle filled with its colour.
#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace tunas {

class Picture;
class Registry;

class Image : public Graphic {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<Picture> sprite;
  bool preserveAspect = false;

  void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) override;
};

}  // namespace tunas
