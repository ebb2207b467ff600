/*
 * Works out where a sprite or pixel picture lands on screen and hands it to Graphics. Draw takes
 * its rectangle either from fillView, which ignores the camera and the object's position, or from
 * ScreenRect, which builds on worldSize and so on localSize. On that second way a zero size is
 * passed up the chain and ends in nothing being drawn. Rectangles are upright; the turn goes to
 * Graphics as a separate angle.
 */
#include "platform/world/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Prefetch.h"
#include "platform/reflect/Registry.h"
#include "platform/world/Camera.h"
#include "platform/world/Graphics.h"
#include "platform/world/Picture.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

// The sprite wins over the picture, as in Draw. A missing or empty picture leaves before the
// divisions by its natural size. With size {2, 0} a 200 x 100 picture gives {2, 1}.
Vector2 SpriteRenderer::localSize() const {
  Vector2 natural{0, 0};
  if (sprite) natural = sprite->naturalSize();
  else if (picture) natural = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
  if (natural.x <= 0 || natural.y <= 0) return {0, 0};
  if (size.x > 0 && size.y > 0) return size;
  if (size.x > 0) return {size.x, size.x * natural.y / natural.x};
  if (size.y > 0) return {size.y * natural.x / natural.y, size.y};
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  return natural * (1.f / ppu);
}

Vector2 SpriteRenderer::worldSize() const {
  Vector3 s = transform().lossyScale();
  Vector2 l = localSize();
  // A mirrored object has a negative scale; without fabs ScreenRect would take it for one with
  // nothing to show.
  return {l.x * std::fabs(s.x), l.y * std::fabs(s.y)};
}

bool SpriteRenderer::ScreenRect(const Camera& camera, Rect& out) const {
  Vector2 world = worldSize();
  if (world.x <= 0 || world.y <= 0) return false;
  const Camera::View view = camera.view();
  Vector3 centre = view.WorldToScreenPoint(transform().position());
  float ppu = view.pixelsPerUnit();
  // The bracket is 1 while the view's aspect matches its pixels; 800 x 600 pixels with an aspect
  // of 2 give 800 / 1200, narrowing the picture by a third.
  float w = world.x * ppu * (view.pixelWidth / (view.pixelHeight * view.aspect));
  float h = world.y * ppu;
  out = Rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  return true;
}

void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera) {
  if (color.a == 0) return;
  Rect r;
  const float w = static_cast<float>(graphics.width()), h = static_cast<float>(graphics.height());
  if (fillView && (sprite || picture)) {
    float aspect = sprite ? sprite->aspect() : static_cast<float>(picture->width()) / std::max(1, picture->height());
    // The scale is the drawn height, big enough to cover both sides: a square picture on 800 x 600
    // gets 800 and starts at y = -100, losing 100 pixels at the top and at the bottom.
    float scale = std::max(w / aspect, h);
    r = {(w - scale * aspect) / 2, (h - scale) / 2, scale * aspect, scale};
  } else if (!ScreenRect(camera, r)) {
    return;
  }
  if (r.x > w || r.y > h || r.x + r.w < 0 || r.y + r.h < 0) {
    // Off screen unless turned: a turned picture reaches at most half its diagonal from its centre.
    float reach = 0.5f * std::sqrt(r.w * r.w + r.h * r.h);
    // A 300 x 400 rectangle has a reach of 250, so it is skipped only when its centre lies more
    // than 250 pixels beyond an edge.
    float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    if (cx - reach > w || cy - reach > h || cx + reach < 0 || cy + reach < 0) return;
  }
  float angle = transform().eulerAngles().z;
  if (sprite)
    graphics.DrawVector(*sprite, r, angle, color);
  else if (picture)
    graphics.DrawPicture(*picture, r, angle, color);
}

void SpriteRenderer::PrefetchDraw() const {
  if (const VectorPicture* p = sprite.get()) Prefetch(p, p + 1);  // its size, id and notes of textures
}

void SpriteRenderer::Register(Registry& reg) {
  reg.component<SpriteRenderer>("SpriteRenderer")
      .field<&SpriteRenderer::sprite>("sprite")
      .field<&SpriteRenderer::picture>("picture")
      .field<&SpriteRenderer::color>("color")
      .field<&SpriteRenderer::order>("sortingOrder")
      .field<&SpriteRenderer::size>("size")
      .field<&SpriteRenderer::pixelsPerUnit>("pixelsPerUnit")
      .field<&SpriteRenderer::fillView>("fillView");
}

}  // namespace tunas
