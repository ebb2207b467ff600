/*
 * Works out a rectangle's size from its parent's size and its place from the parent's anchors,
 * then turns the result into world corners and screen pixels. Sizes are computed afresh on each
 * call by climbing the parents, while positions live in the Transform and are written only by the
 * sync step. That step also takes in moves made by others, by comparing the Transform with what
 * was last written there. Corners and screen bounds read the Transform as it stands, so after a
 * layout change they are current only once a sync has run.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/world/Graphics.h"

namespace tunas {

void RectTransform::Register(Registry& reg) {
  reg.component<RectTransform>("RectTransform")
      .field<&RectTransform::anchorMin_>("anchorMin")
      .field<&RectTransform::anchorMax_>("anchorMax")
      .field<&RectTransform::pivot_>("pivot")
      .field<&RectTransform::sizeDelta_>("sizeDelta")
      .field<&RectTransform::anchoredPosition_>("anchoredPosition");
}

void RectTransform::SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
void RectTransform::SetPivot(Vector2 v) { Set(pivot_, v); }
void RectTransform::SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject()->parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  RectTransform* p = parentRect();
  return RectIn(p ? p->size() : Vector2{});
}

// Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give a width of 380, and a pivot
// of 0.5 puts the left edge at -190.
Rect RectTransform::RectIn(Vector2 parentSize) const {
  float w = (anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x;
  float h = (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point anchoredPosition_ is measured from, in the parent's pivot-based units. In a parent 400
// wide with pivot 0.5, x starts at -200; anchors 0.25 and 0.75 with pivot 0.5 give the fraction
// 0.5, hence 0.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.w * ax, pr.y + pr.h * ay};
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = p->size();
  SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * parentSize.x, size.y - (anchorMax_.y - anchorMin_.y) * parentSize.y});
}

void RectTransform::PlaceAt(Vector2 position) {
  SetAnchoredPosition(position);
  const Vector2 local = transform().localPosition.xy();
  // Counted even when the anchored position was already this value: the Transform was moved
  // elsewhere, so the next layout still has to put it back.
  if (!placed_ || std::memcmp(&appliedLocal_, &local, sizeof local) != 0) ++changes_;
  // Recording the moved position as our own makes SyncSelf see no outside move, so it keeps the
  // anchored position instead of deriving it from the Transform.
  appliedLocal_ = local;
  placed_ = true;
}

// An outside move is measured from the old reference, since the last position was built on it.
// With reference 50 and applied 60, a tween to 75 makes the anchored position 25; if the reference
// is now 80, the rectangle lands at 105.
void RectTransform::SyncSelf(Vector2 reference) {
  Vector3& local = transform().localPosition;
  if (placed_) {
    // Something else moved the Transform since we last placed it: the anchored position follows.
    // (The Transform's move is what the layout sees changed: changes() stays.)
    if (local.xy() != appliedLocal_) anchoredPosition_ = local.xy() - appliedReference_;
  } else if (local.x != 0 || local.y != 0) {
    // Placed by Instantiate or by code before its first layout.
    anchoredPosition_ = local.xy() - reference;
  }
  Vector2 want = reference + anchoredPosition_;
  local.x = want.x;
  local.y = want.y;
  appliedLocal_ = want;
  appliedReference_ = reference;
  placed_ = true;
}

void RectTransform::Sync() {
  RectTransform* p = parentRect();
  if (p) p->Sync();
  // At the top the reference is zero, so the anchored position is the local position itself.
  SyncSelf(p ? AnchorReferenceIn(p->rect()) : Vector2{});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r = rect();
  const Transform& t = gameObject()->transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.h, 0});
  corners[2] = t.TransformPoint({r.x + r.w, r.y + r.h, 0});
  corners[3] = t.TransformPoint({r.x + r.w, r.y, 0});
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  return ScreenRectOf(c, screenAngle(), static_cast<float>(Graphics::Get().height()));
}

Rect RectTransform::ScreenRectOf(const Vector3 c[4], float angle, float screenH) {
  if (std::fabs(angle) > 0.01f) {
    // Drawn turned about its centre: the unturned rectangle has the corners' centre and the
    // scaled size, which is what the draw call and the hit test use.
    float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
    // Edge lengths, unlike the bounds, don't grow with the turn: a bottom edge from (0, 0) to (40,
    // 30) is 50 wide.
    float w = Vector3::Distance(c[0], c[3]), h = Vector3::Distance(c[0], c[1]);
    return {cx - w / 2, screenH - cy - h / 2, w, h};
  }
  // Minimum and maximum over all four corners keep width and height from going negative when a
  // scale mirrors the rectangle.
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  // The top edge is the largest world y: on a screen 1000 high, a top at 300 is drawn at y 700.
  return {minX, screenH - maxY, maxX - minX, maxY - minY};
}

float RectTransform::screenAngle() const { return gameObject()->transform().eulerAngles().z; }

}  // namespace tunas
