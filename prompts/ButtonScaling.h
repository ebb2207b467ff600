// A press effect: the element grows by `scaleOffset` while the pointer holds it down and goes back to its own
// size when let go (or when it is switched off mid-press). Its depth scale is left alone: a flattened element
// would lose its children's depth for good.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class ButtonScaling : public Component {
 public:
  static void Register(Registry& reg);

  float scaleOffset = 0.1f;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Release();
  bool pressed_ = false;  // a second down or a lone up must not make it drift
};

}  // namespace tunas
