// The base of the elements a child presses (Button, Toggle, Slider, InputField): whether it
// answers, and the press reaction every one of them shows. While the pointer holds it down the
// element shrinks a little (pressedScale, drawn about its centre, so the touch area never moves)
// and its target graphic darkens; both ease back smoothly on release. A switched-off element is
// drawn faded.
#pragma once
#include <cstdint>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the state; empty: the graphic on this object
  Color32 normalColor{255, 255, 255, 255};
  Color32 highlightedColor{245, 245, 245, 255};
  Color32 pressedColor{210, 210, 210, 255};
  Color32 disabledColor{200, 200, 200, 130};
  float pressedScale = 0.92f;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  // Held down with the pointer still over it.
  bool pressed() const { return down_ && over_ && interactable; }
  // The scale the canvas draws this element and its children at (1 at rest).
  float visualScale() const { return scale_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class Registration>
  static void AddFields(Registration& r) {
    r.template field<&Selectable::interactable>("interactable")
        .template field<&Selectable::targetGraphic>("targetGraphic")
        .template field<&Selectable::normalColor>("normalColor")
        .template field<&Selectable::highlightedColor>("highlightedColor")
        .template field<&Selectable::pressedColor>("pressedColor")
        .template field<&Selectable::disabledColor>("disabledColor")
        .template field<&Selectable::pressedScale>("pressedScale")
        .template op<&Selectable::SetInteractable>("SetInteractable");
  }

 protected:
  // Jumps to the resting look (no easing).
  void Settle();

 private:
  Color TargetTint() const;
  // The graphic to tint, without a component search while the trees are unchanged.
  Graphic* Tinted();
  void Tint(Graphic* g);
  bool down_ = false;
  bool over_ = false;
  float scale_ = 1.0f;
  Color tint_{};
  std::uint64_t treeSeen_ = ~0ull;
  Graphic* own_ = nullptr;     // this object's graphic, as of treeSeen_
  Graphic* tinted_ = nullptr;  // the graphic that has tint_, as of treeSeen_
};

}  // namespace tunas
