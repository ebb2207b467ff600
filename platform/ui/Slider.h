// A value between minValue and maxValue, shown by a fill rectangle that grows from the start edge
// and a handle at the value's place, and set by pressing or dragging anywhere along it. With
// wholeNumbers the value snaps to integers. Every change runs the onValueChanged bindings and the
// code listeners, which receive the new value.
//
// The drag maps the pointer onto the handle's parent rectangle (the slide area), or the fill's
// parent, or the slider's own rectangle.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reflect/Event.h"
#include "platform/ui/Selectable.h"

namespace tunas {

class RectTransform;
class Registry;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  static void Register(Registry& reg);

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event onValueChanged;

  Slider() { pressedScale = 1.0f; }

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void SetMaxValue(float v) { maxValue = v; }
  void SetMinValue(float v) { minValue = v; }
  void AddValueListener(Component& owner, std::function<void(float)> listener) {
    listeners_.Add(owner, std::move(listener));
  }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  float Clamped(float v) const;
  void FollowPointer(const PointerEventData& data);
  void ShowValue();
  Listeners<float> listeners_;
};

}  // namespace tunas
