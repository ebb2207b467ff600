// The base of the interface elements that draw (Image, VectorImage, Text): one colour, which
// tweens can fade, and whether the element catches the pointer. The canvas draws graphics in
// hierarchy order into their rectangle's screen rectangle.
#pragma once
#include "platform/core/Color32.h"
#include "platform/core/Colored.h"
#include "platform/core/Component.h"
#include "platform/world/Graphics.h"

namespace tunas {

class RectTransform;

class Graphic : public Component, public Colored {
 public:
  Color32 color{255, 255, 255, 255};
  bool raycastTarget = true;

  Color32 GetColor() const override { return color; }
  void SetColor(Color32 c) override { color = c; }

  // A multiplier that interactive elements lay over the colour (a pressed button darkens).
  void SetStateTint(Color tint) { stateTint_ = tint; }
  // The colour to draw with: the colour times the state tint.
  Color32 drawColor() const;

  RectTransform* rectTransform() const;
  // Does this element catch the pointer at this screen point?
  bool HitTest(Vector2 screenPixels) const;
  // Draws into `screen` (the rectangle on screen), turned by `angleDeg`; `pixelsPerUnit` is how
  // many screen pixels one of its reference pixels covers (sizes of text follow it).
  virtual void DrawInto(Graphics& graphics, const Rect& screen, float angleDeg, float pixelsPerUnit) = 0;
  // Called instead of DrawInto while its rectangle is shrunk to nothing on screen (an element
  // about to grow in): makes ready what its first visible frame will draw.
  virtual void PrepareInto(Graphics&) {}
  // Asks memory for what its next DrawInto reads beyond its own fields (called a few draws ahead,
  // so that it comes in meanwhile).
  virtual void PrefetchDraw() const {}

  // Adds the fields every graphic has to a derived class's registration.
  template <class Registration>
  static void AddFields(Registration& r) {
    r.template field<&Graphic::color>("color").template field<&Graphic::raycastTarget>("raycastTarget");
  }

 protected:
  // The largest rectangle of this width-to-height ratio centred inside `box`.
  static Rect FitAspect(const Rect& box, float aspect);
  // The smallest rectangle of this ratio centred on `box` that covers it (overflowing two sides).
  static Rect CoverAspect(const Rect& box, float aspect);

 private:
  Color stateTint_{};
};

}  // namespace tunas
