/*
 * Draws a tinted vector picture into its rectangle, or into one reshaped to the picture's aspect.
 */
#include "platform/ui/VectorImage.h"

#include "platform/core/Prefetch.h"
#include "platform/reflect/Registry.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

void VectorImage::Register(Registry& reg) {
  auto r = reg.component<VectorImage>("VectorImage");
  Graphic::AddFields(r);
  r.field<&VectorImage::sprite>("sprite")
      .field<&VectorImage::preserveAspect>("preserveAspect")
      .field<&VectorImage::envelope>("envelope");
}

void VectorImage::DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float) {
  Color32 c = drawColor();
  if (!sprite || c.a == 0) return;
  // envelope wins over preserveAspect, which is on by default, so setting envelope alone is enough
  // to cover the rectangle; with both off the picture is stretched to it.
  Rect dst = envelope ? CoverAspect(screen, sprite->aspect()) : preserveAspect ? FitAspect(screen, sprite->aspect()) : screen;
  graphics.DrawVector(*sprite, dst, angleDeg, c);
}

void VectorImage::PrefetchDraw() const {
  if (const VectorPicture* p = sprite.get()) Prefetch(p, p + 1);  // its id and its notes of textures
}

}  // namespace tunas
