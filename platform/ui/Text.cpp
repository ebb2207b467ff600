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

std::string_view Text::Shown(const std::string& text) {
  // Cut after kMaxShownCharacters code points, never inside one (continuation bytes are 10xxxxxx).
  size_t points = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && points++ == kMaxShownCharacters)
      return std::string_view(text).substr(0, i);
  return text;
}

int Text::PixelSizeFor(const Rect& screen, float pixelsPerUnit) const {
  int size = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  if (!bestFit) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(std::min(minSize, fontSize) * pixelsPerUnit)));
  TextStyle style;
  style.font = font.get();
  Graphics& g = Graphics::Get();
  const std::string shown(Shown(text));
  auto fits = [&](int s) {
    style.pixelSize = s;
    Vector2 block = g.MeasureText(shown, style, wrap ? screen.w : 0);
    return block.x <= screen.w + 0.5f && block.y <= screen.h + 0.5f;
  };
  if (size <= smallest || fits(size)) return size;
  // The largest size that fits, by halving the range: a handful of measures for any text.
  int lo = smallest, hi = size - 1;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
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
  const std::string_view shown = Shown(text);
  graphics.DrawText(shown.size() == text.size() ? text : std::string(shown) + "\u2026", style, screen);
}

}  // namespace tunas
