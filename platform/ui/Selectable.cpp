#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace tunas {

namespace {
constexpr float kEaseRate = 22.0f;  // per second: about 0.1 s to settle
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  down_ = true;
  over_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { over_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { over_ = false; }

Color Selectable::TargetTint() const {
  if (!interactable) return disabledColor.ToColor();
  if (pressed()) return pressedColor.ToColor();
  if (over_) return highlightedColor.ToColor();
  return normalColor.ToColor();
}

void Selectable::Settle() {
  scale_ = pressed() ? pressedScale : 1.0f;
  tint_ = TargetTint();
  if (Graphic* g = target()) g->SetStateTint(tint_);
}

void Selectable::OnEnable() { Settle(); }

void Selectable::OnDisable() {
  down_ = over_ = false;
  scale_ = 1.0f;
  if (Graphic* g = target()) g->SetStateTint(Color{});
}

void Selectable::Update() {
  float k = 1.0f - std::exp(-kEaseRate * Time::deltaTime());
  float wantScale = pressed() ? pressedScale : 1.0f;
  scale_ += (wantScale - scale_) * k;
  if (std::fabs(wantScale - scale_) < 0.001f) scale_ = wantScale;
  tint_ = Color::Lerp(tint_, TargetTint(), k);
  if (Graphic* g = target()) g->SetStateTint(tint_);
}

}  // namespace tunas
