/*
 * Draws a text at its object's place on screen. Style turns the world size into a pixel size
 * through PixelSize; Draw measures the text with that style, shifts the block by its anchor and
 * skips it when it is wholly off screen.
 */
#include "platform/world/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/world/Camera.h"
#include "platform/world/Font.h"

namespace tunas {
namespace {
constexpr int kMaxPixelSize = 512;  // larger texts would make huge textures for no gain

// Which fraction of the block lies left of (and above) the anchor point.
Vector2 AnchorFraction(TextAlign a) {
  // Needs TextAlign to count from 0, left to right and then row by row: 5 gives {1, 0.5}, the
  // right edge at half height. Reordering the enum would move texts.
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}
}  // namespace

int TextMesh::PixelSize(const Camera& camera) const {
  float scale = std::fabs(transform().lossyScale().y);
  // A character size of 0.5 at scale 2 with 100 pixels per unit gives 100.
  float pixels = characterSize * scale * camera.pixelsPerUnit();
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxPixelSize);
}

TextStyle TextMesh::Style(const Camera& camera) const {
  TextStyle style;
  style.font = font.get();
  style.pixelSize = PixelSize(camera);
  style.color = color;
  style.align = anchor;
  return style;
}

void TextMesh::Draw(Graphics& graphics, const Camera& camera) {
  if (text.empty() || color.a == 0 || characterSize <= 0) return;
  TextStyle style = Style(camera);
  // Set before measuring so that both calls below get the same slot; styles from Style() carry
  // none from this object.
  style.slot = &drawSlot_;
  Vector2 block = graphics.MeasureText(text, style, 0);
  Vector3 at = camera.WorldToScreenPoint(transform().position());
  Vector2 f = AnchorFraction(anchor);
  Rect box{at.x - block.x * f.x, at.y - block.y * f.y, block.x, block.y};
  if (box.x > graphics.width() || box.y > graphics.height() || box.x + box.w < 0 || box.y + box.h < 0) return;
  graphics.DrawText(text, style, box);
}

void TextMesh::Register(Registry& reg) {
  reg.component<TextMesh>("TextMesh")
      .field<&TextMesh::text>("text")
      .field<&TextMesh::color>("color")
      .field<&TextMesh::characterSize>("characterSize")
      .field<&TextMesh::anchor>("anchor")
      .field<&TextMesh::font>("font")
      .field<&TextMesh::order>("sortingOrder");
}

}  // namespace tunas
