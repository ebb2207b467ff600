/*
 * Holds the one installed graphics service, with a null one standing in whenever none is set, so
 * Get always has something to return. The installed pointer is not owned: whoever installs a
 * graphics keeps it alive until another, or nullptr, takes its place.
 */
#include "platform/world/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Registry.h"

namespace tunas {
namespace {

// Draws nothing; measures text as an even advance of 0.55 em a character (UTF-8 lead bytes only).
class NullGraphics final : public Graphics {
 public:
  int width() const override { return 1280; }
  int height() const override { return 720; }
  void DrawVector(const VectorPicture&, const Rect&, float, Color32) override {}
  void DrawPicture(const Picture&, const Rect&, float, Color32) override {}
  void FillRect(const Rect&, Color32) override {}
  void DrawText(const std::string&, const TextStyle&, const Rect&) override {}
  Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidth) override {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    float advance = 0.55f * style.pixelSize, line = 1.2f * style.pixelSize;
    float width = chars * advance;
    if (wrapWidth <= 0 || width <= wrapWidth) return {width, line};
    // At least one character a line, even in a box narrower than that, which also keeps the next
    // division from being by zero.
    float perLine = std::max(1.0f, std::floor(wrapWidth / advance));
    // Lines are filled by count, not broken between words: 10 characters at pixel size 20 advance
    // 11 each, so a wrap width of 60 takes 5 a line, giving 2 lines and a block of 55 by 48.
    float lines = std::ceil(chars / perLine);
    return {perLine * advance, lines * line};
  }
};

NullGraphics& Null() {
  static NullGraphics null;
  return null;
}
Graphics* installed = nullptr;

}  // namespace

Graphics& Graphics::Get() { return installed ? *installed : Null(); }
void Graphics::Install(Graphics* graphics) { installed = graphics; }

void Graphics::RegisterTextAlign(Registry& reg) {
  reg.enumeration<TextAlign>("TextAlign")
      .value("UpperLeft", TextAlign::UpperLeft)
      .value("UpperCenter", TextAlign::UpperCenter)
      .value("UpperRight", TextAlign::UpperRight)
      .value("MiddleLeft", TextAlign::MiddleLeft)
      .value("MiddleCenter", TextAlign::MiddleCenter)
      .value("MiddleRight", TextAlign::MiddleRight)
      .value("LowerLeft", TextAlign::LowerLeft)
      .value("LowerCenter", TextAlign::LowerCenter)
      .value("LowerRight", TextAlign::LowerRight);
}

}  // namespace tunas
