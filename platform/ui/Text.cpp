#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

namespace {

// Hands over the text as it is shown: the text itself, or its cut start and an ellipsis. Two calls,
// not one with a conditional: that would copy the text every frame.
template <class Use>
void WithShown(const std::string& text, Use&& use) {
  const std::string_view shown = Text::Shown(text);
  if (shown.size() == text.size())
    use(text);
  else
    use(std::string(shown) + "\u2026");
}

}  // namespace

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

void Text::SetTextOf(GameObject* object, std::string value) {
  if (Text* t = GameObject::ComponentOf<Text>(object)) t->text = std::move(value);
}

int Text::PixelSizeFor(const Rect& screen, float pixelsPerUnit) const {
  int size = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  if (!bestFit) return size;
  int smallest = std::max(1, static_cast<int>(std::lround(std::min(minSize, fontSize) * pixelsPerUnit)));
  TextStyle style;
  style.font = font.get();
  Graphics& g = Graphics::Get();
  // The text itself when it is not cut: a fit worked out while a box animates copies nothing.
  const std::string_view cut = Shown(text);
  const std::string shortened = cut.size() == text.size() ? std::string() : std::string(cut);
  const std::string& shown = cut.size() == text.size() ? text : shortened;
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

int Text::FittedSize(const Rect& screen, float pixelsPerUnit) {
  // A box worked back from an animated scale differs by rounding from frame to frame.
  constexpr float kSame = 0.25f;
  if (fittedSize_ > 0 && fittedText_ == text && std::fabs(fittedW_ - screen.w) < kSame && std::fabs(fittedH_ - screen.h) < kSame &&
      fittedPpu_ == pixelsPerUnit && fittedFontSize_ == fontSize && fittedMinSize_ == minSize &&
      fittedBestFit_ == bestFit && fittedWrap_ == wrap)
    return fittedSize_;
  fittedSize_ = PixelSizeFor(screen, pixelsPerUnit);
  fittedText_ = text;
  fittedW_ = screen.w;
  fittedH_ = screen.h;
  fittedPpu_ = pixelsPerUnit;
  fittedFontSize_ = fontSize;
  fittedMinSize_ = minSize;
  fittedBestFit_ = bestFit;
  fittedWrap_ = wrap;
  return fittedSize_;
}

// Scale animations run between 0 and 1 (growing in, shrinking away), so a scale under 1 on the way
// up to the canvas is taken as one that ends at 1; scales over 1 are kept. 0 when it cannot be told
// (a text on no object): the scale it is drawn at is taken.
float Text::RestingPixelsPerUnit() const {
  if (!gameObject()) return 0;
  Canvas* canvas = Canvas::RootOf(*gameObject());
  float k = 1;
  for (const GameObject* o = gameObject(); o && (!canvas || o != canvas->gameObject()); o = o->parent())
    k *= std::max(std::fabs(o->transform().localScale.y), 1.0f);
  return k * (canvas ? canvas->scaleFactor() : 1.0f);
}

void Text::DrawInto(Graphics& graphics, const Rect& screen, float, float pixelsPerUnit) {
  Color32 c = drawColor();
  // Under a pixel nothing can be read, and the box worked back from so small a scale is not exact.
  if (text.empty() || c.a == 0 || !(pixelsPerUnit > 0) || screen.w < 1 || screen.h < 1) return;
  // Decided once a frame: a frame drawn twice (a screenshot) sees the same scale twice.
  if (Time::frameCount() != decidedFrame_) {
    decidedFrame_ = Time::frameCount();
    bool moving = pixelsPerUnit != lastPixelsPerUnit_;
    lastPixelsPerUnit_ = pixelsPerUnit;
    if (!moving)
      renderPixelsPerUnit_ = pixelsPerUnit;
    else if (!(renderPixelsPerUnit_ > 0))
      renderPixelsPerUnit_ = RestingPixelsPerUnit();
  }
  float renderPpu = renderPixelsPerUnit_ > 0 ? renderPixelsPerUnit_ : pixelsPerUnit;
  float scale = pixelsPerUnit / renderPpu;
  TextStyle style;
  style.font = font.get();
  style.color = c;
  style.align = alignment;
  style.wrap = wrap;
  style.scale = scale;
  style.slot = &drawSlot_;
  style.pixelSize = FittedSize(Rect{screen.x, screen.y, screen.w / scale, screen.h / scale}, renderPpu);
  WithShown(text, [&](const std::string& shown) { graphics.DrawText(shown, style, screen); });
}

void Text::PrefetchDraw() const {
  // Its letters (when they are not kept inside the string) and the first two lines of the entry
  // its render was last found in.
  constexpr int kEntryBytes = 128;
  Prefetch(text.data(), text.data() + 1);
  if (drawSlot_.entry) Prefetch(drawSlot_.entry, static_cast<const char*>(drawSlot_.entry) + kEntryBytes);
}

void Text::PrepareInto(Graphics& graphics) {
  if (text.empty() || drawColor().a == 0 || preparedText_ == text) return;
  const RectTransform* r = rectTransform();
  const float ppu = RestingPixelsPerUnit();
  if (!r || !(ppu > 0)) return;
  preparedText_ = text;
  // Where it will rest: its own rectangle at the scale the animation ends at.
  const Rect local = r->rect();
  const Rect box{0, 0, local.w * ppu, local.h * ppu};
  if (box.w < 1 || box.h < 1) return;
  TextStyle style;
  style.font = font.get();
  style.align = alignment;
  style.wrap = wrap;
  style.pixelSize = FittedSize(box, ppu);
  WithShown(text, [&](const std::string& shown) { graphics.PrepareText(shown, style, box); });
}

}  // namespace tunas
