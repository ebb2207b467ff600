/*
 * Draws the picture or a plain fill in the tinted colour, and nothing at zero alpha.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/Registry.h"
#include "platform/world/Picture.h"

namespace tunas {

void Image::Register(Registry& reg) {
  auto r = reg.component<Image>("Image");
  Graphic::AddFields(r);
  r.field<&Image::sprite>("sprite").field<&Image::preserveAspect>("preserveAspect");
}

void Image::DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float) {
  Color32 c = drawColor();
  if (c.a == 0) return;
  if (!sprite) {
    graphics.FillRect(screen, c);
    return;
  }
  Rect dst = screen;
  // The height check avoids a division by zero. A 200 x 100 picture in a 100 x 100 rectangle is
  // drawn 100 x 50, 25 down.
  if (preserveAspect && sprite->height() > 0)
    dst = FitAspect(screen, static_cast<float>(sprite->width()) / static_cast<float>(sprite->height()));
  graphics.DrawPicture(*sprite, dst, angleDeg, c);
}

}  // namespace tunas
