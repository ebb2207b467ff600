#include "prompts/Responsive.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"
#include "platform/world/Camera.h"

namespace tunas {

void Responsive::Awake() {
  if (!cam) cam = Camera::main();
  if (isEnabled && responsiveMode == ResponsiveMode::AWAKE) SetPositionAndScale();
}

void Responsive::Update() {
  if (isEnabled && responsiveMode == ResponsiveMode::UPDATE) SetPositionAndScale();
}

// Without a camera there is no screen to measure by: the object keeps its place.
void Responsive::SetPositionAndScale() {
  if (!cam) return;
  if (doTranslate) PercentagePositioning();
  if (!doScale) return;
  if (scaleType == ScaleType::PERCENTAGE)
    PercentageScaling();
  else
    AspectRatioScaling();
}

// Screen points here have y down from the top, so a fraction up from the bottom is turned over.
void Responsive::PercentagePositioning() {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  Vector3 p = cam->ScreenToWorldPoint(Vector3{xposfrac * w, (1 - yposfrac) * h, 0});
  transform().SetPosition(Vector3{p.x, p.y, transform().position().z});
}

// The top-right corner of the screen, in world units.
void Responsive::PercentageScaling() {
  Vector3 p = cam->ScreenToWorldPoint(Vector3{static_cast<float>(Screen::width()), 0, 0});
  Vector3& scale = transform().localScale;
  scale = Vector3{p.x * xscalefrac, p.y * yscalefrac, scale.z};
}

void Responsive::AspectRatioScaling() {
  float s = cam->aspect() * aspectfrac;
  transform().localScale = Vector3{s, s, s};
}

void Responsive::Register(Registry& reg) {
  using S = Responsive::ScaleType;
  reg.enumeration<S>("Responsive.ScaleType")
      .value("PERCENTAGE", S::PERCENTAGE)
      .value("ASPECT_RATIO", S::ASPECT_RATIO);
  using M = Responsive::ResponsiveMode;
  reg.enumeration<M>("Responsive.ResponsiveMode").value("AWAKE", M::AWAKE).value("UPDATE", M::UPDATE);
  using R = Responsive;
  reg.component<R>("Responsive")
      .field<&R::scaleType>("scaleType")
      .field<&R::responsiveMode>("responsiveMode")
      .field<&R::xposfrac>("xposfrac")
      .field<&R::yposfrac>("yposfrac")
      .field<&R::xscalefrac>("xscalefrac")
      .field<&R::yscalefrac>("yscalefrac")
      .field<&R::aspectfrac>("aspectfrac")
      .field<&R::doScale>("doScale")
      .field<&R::doTranslate>("doTranslate")
      .field<&R::isEnabled>("isEnabled")
      .field<&R::cam>("cam");
}

}  // namespace tunas
