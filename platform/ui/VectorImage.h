// An interface vector picture (an SVG), tinted with its colour, stretched over its rectangle or
// fitted keeping its shape when preserveAspect is set. Drawn sharp at any size.
#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace tunas {

class Registry;
class VectorPicture;

class VectorImage : public Graphic {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<VectorPicture> sprite;
  bool preserveAspect = true;

  void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) override;
};

}  // namespace tunas
