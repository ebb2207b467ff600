/*
 * Turns world places into screen pixels and back for an orthographic view. Both conversions run on
 * a View, a snapshot of the eye, pixel size, aspect and half height. The Camera's own conversion
 * calls take a fresh snapshot each time, while a held View keeps its figures even if the camera
 * moves.
 */
#include "platform/world/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/services/Screen.h"

namespace tunas {

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
// Zero, a negative or NaN falls back to following the screen, as ResetAspect does.
void Camera::SetAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0; }
void Camera::ResetAspect() { aspect_ = 0; }
// At least 1, so neither the aspect nor the conversions divide by zero when the screen reports no
// size.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }

float Camera::HalfHeightFor(float aspect) const {
  float half = std::max(1e-4f, orthographicSize);
  // The half height at which half the width reaches minWidth / 2: with size 5, minWidth 16 and
  // aspect 4/3, 8 / 1.333 = 6 wins over 5.
  if (minWidth > 0) half = std::max(half, minWidth / 2.f / std::max(1e-4f, aspect));
  return half;
}

float Camera::viewHalfHeight() const { return HalfHeightFor(aspect()); }

float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.f * viewHalfHeight()); }

Camera::View Camera::view() const {
  View v;
  v.eye = transform().position();
  v.pixelWidth = pixelWidth();
  v.pixelHeight = pixelHeight();
  v.aspect = aspect_ > 0 ? aspect_ : static_cast<float>(v.pixelWidth) / static_cast<float>(v.pixelHeight);
  v.halfHeight = HalfHeightFor(v.aspect);
  return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }

Vector3 Camera::View::ScreenToWorldPoint(Vector3 screen) const {
  float halfH = halfHeight, halfW = halfH * aspect;
  float u = screen.x / static_cast<float>(pixelWidth), v = screen.y / static_cast<float>(pixelHeight);
  // Screen y grows down and world y up, so v is flipped: the top edge, v = 0, gives eye.y + halfH.
  return {eye.x + (u * 2.f - 1.f) * halfW, eye.y + (1.f - v * 2.f) * halfH, eye.z + screen.z};
}

Vector3 Camera::View::WorldToScreenPoint(Vector3 world) const {
  float halfH = halfHeight, halfW = std::max(1e-4f, halfH * aspect);
  float u = ((world.x - eye.x) / halfW + 1.f) * 0.5f, v = (1.f - (world.y - eye.y) / halfH) * 0.5f;
  return {u * static_cast<float>(pixelWidth), v * static_cast<float>(pixelHeight), world.z - eye.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  ForEachObjectOfType<Camera>([&first, &tagged](Camera& c) {
    if (!c.enabled() || tagged) return;
    if (c.CompareTag("MainCamera")) tagged = &c;
    if (!first) first = &c;
  });
  return tagged ? tagged : first;
}

void Camera::Register(Registry& reg) {
  reg.component<Camera>("Camera")
      .field<&Camera::orthographicSize>("orthographicSize")
      .field<&Camera::minWidth>("minWidth")
      .field<&Camera::backgroundColor>("backgroundColor");
}

}  // namespace tunas
