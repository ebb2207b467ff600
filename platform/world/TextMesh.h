// A text in the world. `characterSize` is the height of one em in world units before the object's
// scale; the text is rasterised at the pixel size it is drawn at. `anchor` says which point of the
// text's block sits on the object's position (MiddleCenter: centred on it); lines are aligned the
// same way.
#pragma once
#include <memory>
#include <string>

#include "platform/core/CacheSlot.h"
#include "platform/core/Colored.h"
#include "platform/core/Component.h"
#include "platform/world/Drawable.h"
#include "platform/world/Graphics.h"

namespace tunas {

class Registry;
class Font;

class TextMesh : public Component, public Drawable, public Colored {
 public:
  std::string text;
  Color32 color{255, 255, 255, 255};
  float characterSize = 1.f;
  TextAlign anchor = TextAlign::MiddleCenter;
  std::shared_ptr<Font> font;  // nullptr: Andika
  int order = 0;               // the sorting order; registered as "sortingOrder"

  // The pixel size it is drawn at with this camera (at least 1).
  int PixelSize(const Camera& camera) const;
  TextStyle Style(const Camera& camera) const;

  int sortingOrder() const override { return order; }
  void Draw(Graphics& graphics, const Camera& camera) override;
  Color32 GetColor() const override { return color; }
  void SetColor(Color32 c) override { color = c; }

  static void Register(Registry& reg);

 private:
  CacheSlot drawSlot_;
};

}  // namespace tunas
