// An interface vector picture (an SVG), tinted with its colour, stretched over its rectangle or
// fitted keeping its shape when preserveAspect is set, or covering it keeping its shape with
// envelope set (a background on a screen of another shape: cropped at two sides, never squeezed).
// Drawn sharp at any size.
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
  bool envelope = false;

  void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) override;
  void PrefetchDraw() const override;
};

}  // namespace tunas
