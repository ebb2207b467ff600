// A strip of content larger than its own rectangle (the viewport), moved by dragging anywhere on
// it, buttons included: a drag past kClickSlop screen pixels scrolls instead of pressing what it
// began on. A flick glides on and slows down; the content never leaves the viewport's edges. A
// mouse wheel turned over it glides it kViewportsPerNotch a notch (down or right: later content).
// The content is anchored at the viewport's left (horizontal) or top (vertical) edge, and its
// anchored position is the scroll.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tunas {

class GameObject;
class RectTransform;
class Registry;

class ScrollRect : public Component {
 public:
  static constexpr float kClickSlop = 12;  // screen pixels: a smaller wobble is still a tap
  static constexpr float kStillBeforeRelease = 0.06f;  // seconds: held this still, a release does not flick
  static constexpr float kViewportsPerNotch = 0.2f;
  static void Register(Registry& reg);

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  float decelerationRate = 0.135f;  // share of a glide's speed left after one second

  void OnDrag(PointerEventData& data) override;
  void Update() override;

  // Scrolls by `viewports` widths (or heights): 1 the next screenful, -1 the previous one.
  void ScrollBy(float viewports);
  // Scrolls the least that brings `item` (a descendant of the content) wholly into view, at once
  // or gliding there.
  void ScrollToShow(GameObject* item, bool glide = false);
  // The bounds of the content's anchored position (the viewport's units): it stays in view.
  Vector2 minPosition() const;
  Vector2 maxPosition() const;

 private:
  float UnitsPerPixel() const;
  // The pointer is over the strip, and nothing covers it there.
  bool UnderPointer() const;
  void MoveTo(Vector2 position);

  Vector2 velocity_{};   // canvas units a second, while gliding
  Vector2 target_{};     // where a ScrollBy or ScrollToShow is going
  bool seeking_ = false;
  bool dragging_ = false;
  bool movedThisFrame_ = false;
  float stillFor_ = 0;  // seconds the finger has been held still
};

}  // namespace tunas
