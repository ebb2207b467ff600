// An interface label in Andika (or another font): its text drawn in its rectangle with a size in
// reference pixels, a colour and an alignment, wrapped at the rectangle's width when wrap is set.
// With bestFit, a text too big for its rectangle is drawn smaller (down to minSize), so a long
// word still shows whole on a card.
// While its scale is moving (a card growing in), the text is shown from the render it had, scaled,
// and rendered anew only once the scale rests; a first render mid-animation is made at the size
// where the animation comes to rest (scales under 1 taken as growing to 1). The fitted size is worked out
// again only when the text, its box (by a quarter pixel or more) or its scale change. A text that
// will grow in from nothing is rendered while it is still nothing, in the frame it is made.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CacheSlot.h"
#include "platform/ui/Graphic.h"

namespace tunas {

class Font;
class GameObject;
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
  // Sets the text of `object`'s Text; nothing when there is no object or no Text on it.
  static void SetTextOf(GameObject* object, std::string value);
  // The pixel size it is drawn at in a screen rectangle of this height per reference pixel.
  int PixelSizeFor(const Rect& screen, float pixelsPerUnit) const;
  // What is drawn of a text: at most this many characters (a stored name of any length draws as
  // fast as a short one), then an ellipsis.
  static constexpr size_t kMaxShownCharacters = 400;
  static std::string_view Shown(const std::string& text);

  void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) override;
  void PrepareInto(Graphics& graphics) override;
  void PrefetchDraw() const override;

 private:
  int FittedSize(const Rect& screen, float pixelsPerUnit);
  float RestingPixelsPerUnit() const;

  CacheSlot drawSlot_;
  std::int64_t decidedFrame_ = -1;
  float lastPixelsPerUnit_ = 0;  // the scale of the last frame drawn
  float renderPixelsPerUnit_ = 0;  // the scale the text is rendered for (0: none yet)
  // The last fitted size and what it was worked out from.
  std::string fittedText_;
  float fittedW_ = -1, fittedH_ = -1, fittedPpu_ = 0;
  int fittedSize_ = 0;
  std::int32_t fittedFontSize_ = 0, fittedMinSize_ = 0;
  bool fittedBestFit_ = false, fittedWrap_ = false;
  std::string preparedText_;  // what PrepareInto last made ready
};

}  // namespace tunas
