#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void Text::Register(Registry& reg) {
  auto r = reg.component<Text>("Text");
  Graphic::AddFields(r);
  r.field<&Text::text>("text")
      .field<&Text::fontSize>("fontSize")
      .field<&Text::alignment>("alignment")
      .field<&Text::wrap>("wrap")
      .field<&Text::bestFit>("bestFit")
      .field<&Text::minSize>("minSize")
      .field<&Text::font>("font")
      .op<&Text::SetText>("SetText");
}

int Text::PixelSizeFor(const Rect& screen, float pixelsPerUnit) const {
  int size = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  if (!bestFit) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(std::min(minSize, fontSize) * pixelsPerUnit)));
  TextStyle style;
  style.font = font.get();
  Graphics& g = Graphics::Get();
  // Shrink in steps of about a tenth until the block fits.
  while (size > smallest) {
    style.pixelSize = size;
    Vector2 block = g.MeasureText(text, style, wrap ? screen.w : 0);
    if (block.x <= screen.w + 0.5f && block.y <= screen.h + 0.5f) break;
    size = std::max(smallest, size - std::max(1, size / 10));
  }
  return size;
}

void Text::DrawInto(Graphics& graphics, const Rect& screen, float, float pixelsPerUnit) {
  Color32 c = drawColor();
  if (text.empty() || c.a == 0) return;
  TextStyle style;
  style.font = font.get();
  style.color = c;
  style.align = alignment;
  style.wrap = wrap;
  style.pixelSize = PixelSizeFor(screen, pixelsPerUnit);
  graphics.DrawText(text, style, screen);
}

}  // namespace tunas
