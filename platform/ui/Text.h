// An interface label in Andika (or another font): its text drawn in its rectangle with a size in
// reference pixels, a colour and an alignment, wrapped at the rectangle's width when wrap is set.
// With bestFit, a text too big for its rectangle is drawn smaller (down to minSize), so a long
// word still shows whole on a card.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace tunas {

class Font;
class Registry;

class Text : public Graphic {
 public:
  static void Register(Registry& reg);

  std::string text;
  std::int32_t fontSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  bool bestFit = false;
  std::int32_t minSize = 16;
  std::shared_ptr<Font> font;  // nullptr: Andika

  Text() { color = Color32{50, 50, 50, 255}; }
  void SetText(std::string value) { text = std::move(value); }
  // The pixel size it is drawn at in a screen rectangle of this height per reference pixel.
  int PixelSizeFor(const Rect& screen, float pixelsPerUnit) const;
  // What is drawn of a text: at most this many characters (a stored name of any length draws as
  // fast as a short one), then an ellipsis.
  static constexpr size_t kMaxShownCharacters = 400;
  static std::string_view Shown(const std::string& text);

  void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) override;
};

}  // namespace tunas
