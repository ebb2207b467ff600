/*
 * Pointer events only set flags; the update turns those into a wanted scale and tint and eases the
 * shown ones towards them. The tint is pushed to the graphic, while the scale is left for the
 * canvas to read. Enabling jumps straight to the wanted look, and disabling clears the flags and
 * the graphic's tint.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace tunas {

namespace {
constexpr float kEaseRate = 22.0f;  // per second: about 0.1 s to settle
}

void Selectable::OnPointerDown(PointerEventData&) {
  down_ = true;
  // pressed() needs both flags, so a press shows even if no enter event came before it.
  over_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { down_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { over_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { over_ = false; }

// The order decides: disabled wins over pressed, and pressed over highlighted.
Color Selectable::TargetTint() const {
  if (!interactable) return disabledColor.ToColor();
  if (pressed()) return pressedColor.ToColor();
  if (over_) return highlightedColor.ToColor();
  return normalColor.ToColor();
}

Graphic* Selectable::Tinted() {
  if (treeSeen_ != Object::treeVersion()) {
    treeSeen_ = Object::treeVersion();
    own_ = GetComponent<Graphic>();
    // Forgetting it makes Update see a different graphic and apply the tint again, even when the
    // colour is at rest.
    tinted_ = nullptr;  // the one tinted may be gone
  }
  if (Graphic* g = targetGraphic.get()) return g;
  return own_;
}

void Selectable::Tint(Graphic* g) {
  if (g) g->SetStateTint(tint_);
  tinted_ = g;
}

void Selectable::Settle() {
  scale_ = pressed() ? pressedScale : 1.0f;
  tint_ = TargetTint();
  Tint(Tinted());
}

void Selectable::OnEnable() { Settle(); }

void Selectable::OnDisable() {
  down_ = over_ = false;
  scale_ = 1.0f;
  if (Graphic* g = Tinted()) g->SetStateTint(Color{});
  tinted_ = nullptr;
}

void Selectable::Update() {
  const float wantScale = pressed() ? pressedScale : 1.0f;
  const Color wantTint = TargetTint();
  Graphic* g = Tinted();
  if (scale_ == wantScale && tint_ == wantTint && g == tinted_) return;  // at rest, and shown so
  // About 0.31 for a 60th of a second, taking the scale from 1 to about 0.975 on its way to 0.92.
  // It stays below 1, so a long frame can't overshoot.
  float k = 1.0f - std::exp(-kEaseRate * Time::deltaTime());
  scale_ += (wantScale - scale_) * k;
  // Easing only nears its goal; the snap gives the exact equality that the early return above
  // tests.
  if (std::fabs(wantScale - scale_) < 0.001f) scale_ = wantScale;
  tint_ = Color::Lerp(tint_, wantTint, k);
  // Within half a step of an 8-bit colour it is drawn as the goal: it rests there.
  constexpr float kHalfStep = 0.5f / 255;
  if (std::fabs(tint_.r - wantTint.r) < kHalfStep && std::fabs(tint_.g - wantTint.g) < kHalfStep &&
      std::fabs(tint_.b - wantTint.b) < kHalfStep && std::fabs(tint_.a - wantTint.a) < kHalfStep)
    tint_ = wantTint;
  Tint(g);
}

}  // namespace tunas
