/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle. A
 * press or drag is turned into a fraction of the track and goes through the notifying setter,
 * while loading and the late update clamp and show without telling listeners. Showing reads the
 * stored value, so the value has to be clamped and stored first.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace tunas {

void Slider::Register(Registry& reg) {
  reg.enumeration<Direction>("Direction")
      .value("LeftToRight", Direction::LeftToRight)
      .value("RightToLeft", Direction::RightToLeft)
      .value("BottomToTop", Direction::BottomToTop)
      .value("TopToBottom", Direction::TopToBottom);
  auto r = reg.component<Slider>("Slider");
  Selectable::AddFields(r);
  r.field<&Slider::minValue>("minValue")
      .field<&Slider::maxValue>("maxValue")
      .field<&Slider::value>("value")
      .field<&Slider::wholeNumbers>("wholeNumbers")
      .field<&Slider::direction>("direction")
      .field<&Slider::fillRect>("fillRect")
      .field<&Slider::handleRect>("handleRect")
      .field<&Slider::onValueChanged>("onValueChanged")
      .op<&Slider::SetValue>("SetValue")
      .op<&Slider::SetNormalizedValue>("SetNormalizedValue")
      .op<&Slider::SetMinValue>("SetMinValue")
      .op<&Slider::SetMaxValue>("SetMaxValue");
}

// The limits are sorted first, so a minimum above the maximum still works. NaN and both infinities
// become the lower limit.
float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

// Dividing by the signed range lets a reversed one run backwards: minimum 10, maximum 0 and value
// 4 give 0.6. An almost empty range gives 0 instead of a division by nearly zero.
float Slider::normalizedValue() const {
  if (std::fabs(maxValue - minValue) < 1e-6f) return 0;
  return Mathf::Clamp01((Clamped(value) - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  ShowValue();
}

void Slider::SetValue(float v) {
  float before = value;
  SetValueWithoutNotify(v);
  // Compared after clamping: setting 12 on a slider already at its maximum of 10 notifies nobody.
  // Listeners that do run find the value stored and the anchors moved.
  if (value == before) return;
  onValueChanged.Invoke();
  listeners_.Call(value);
}

void Slider::Awake() { SetValueWithoutNotify(value); }

void Slider::OnPointerDown(PointerEventData& data) {
  // The base records the press first, so the usual press reaction shows while the value jumps to
  // the pointer.
  Selectable::OnPointerDown(data);
  if (interactable) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (interactable) FollowPointer(data);
}

void Slider::FollowPointer(const PointerEventData& data) {
  RectTransform* area = nullptr;
  // ShowValue anchors the handle inside its parent, so measuring the pointer against that same
  // rectangle puts the handle where the finger is. Without a handle the fill's parent serves, then
  // the slider's own rectangle.
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->screenRect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  // With a track starting at x 100 and 200 wide, a pointer at 150 gives 0.25, which becomes 0.75
  // from right to left. A track without size gives 0 rather than dividing by zero.
  float t = horizontal ? (r.w > 0 ? (data.position.x - r.x) / r.w : 0)
                       : (r.h > 0 ? 1.0f - (data.position.y - r.y) / r.h : 0);  // screen y runs down
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::LateUpdate() {
  // Fields set by code (a new maximum, a value) show by the end of the frame.
  value = Clamped(value);
  ShowValue();
}

// Cheap to call each frame: the anchor setters ignore equal values, so an unchanged slider causes
// no new layout.
void Slider::ShowValue() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  // Changes one axis of a copy, so the anchors across the slider stay as they were laid out.
  auto setAxis = [axis](Vector2 v, float x) {
    (axis == 0 ? v.x : v.y) = x;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, growing from the end where the
    // value is smallest.
    fill->SetAnchorMin(setAxis(fill->anchorMin(), reversed ? 1.0f - t : 0.0f));
    fill->SetAnchorMax(setAxis(fill->anchorMax(), reversed ? 1.0f : t));
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1.0f - t : t;
    // Both anchors meet at one point, so along this axis the handle keeps its own size and only
    // moves.
    handle->SetAnchorMin(setAxis(handle->anchorMin(), at));
    handle->SetAnchorMax(setAxis(handle->anchorMax(), at));
  }
}

}  // namespace tunas
