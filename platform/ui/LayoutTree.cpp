#include "platform/ui/LayoutTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tunas {
namespace {

// out = a * b for 3 x 4 affine matrices (rows of x, y, z; the fourth column is the translation).
void Multiply(const float* a, const float* b, float* out) {
  for (int r = 0; r < 3; ++r) {
    const float* ar = a + 4 * r;
    for (int c = 0; c < 4; ++c) out[4 * r + c] = ar[0] * b[c] + ar[1] * b[4 + c] + ar[2] * b[8 + c];
    out[4 * r + 3] += ar[3];
  }
}

// A Transform's own placement in its parent: translate, rotate, scale.
void LocalMatrix(const Transform& t, float* m) {
  const Quaternion& q = t.localRotation;
  const Vector3& s = t.localScale;
  const Vector3& p = t.localPosition;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  m[0] = (1 - 2 * (yy + zz)) * s.x, m[1] = 2 * (xy - wz) * s.y, m[2] = 2 * (xz + wy) * s.z, m[3] = p.x;
  m[4] = 2 * (xy + wz) * s.x, m[5] = (1 - 2 * (xx + zz)) * s.y, m[6] = 2 * (yz - wx) * s.z, m[7] = p.y;
  m[8] = 2 * (xz - wy) * s.x, m[9] = 2 * (yz + wx) * s.y, m[10] = (1 - 2 * (xx + yy)) * s.z, m[11] = p.z;
}

// Local to world through the whole chain: only the top of a tree is placed this way.
void WorldMatrix(const Transform* t, float* m) {
  if (!t) {
    static constexpr float kIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::copy(kIdentity, kIdentity + 12, m);
    return;
  }
  float parent[12], local[12];
  WorldMatrix(t->parent(), parent);
  LocalMatrix(*t, local);
  Multiply(parent, local, m);
}

// Asks for the whole of an object to be brought into the cache.
template <class T>
void Prefetch(const T* object) {
  const char* bytes = reinterpret_cast<const char*>(object);
  for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(bytes + at);
}

Vector3 Apply(const float* m, float x, float y) {
  return {m[0] * x + m[1] * y + m[3], m[4] * x + m[5] * y + m[7], m[8] * x + m[9] * y + m[11]};
}

}  // namespace

void LayoutTree::Rebuild(GameObject& root) {
  version_ = Object::treeVersion();
  root_ = &root;
  nodes_.clear();
  graphics_.clear();
  Add(root, kNone);
}

void LayoutTree::Add(GameObject& o, std::uint32_t parent) {
  auto index = static_cast<std::uint32_t>(nodes_.size());
  Node n{};
  n.object = &o;
  n.parent = parent;
  n.graphicsBegin = static_cast<std::uint32_t>(graphics_.size());
  for (auto& c : o.components()) {
    Component* raw = c.get();
    if (auto* rt = dynamic_cast<RectTransform*>(raw); rt && !n.rect) n.rect = rt;
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(raw); grid && !n.grid) n.grid = grid;
    if (auto* s = dynamic_cast<Selectable*>(raw); s && !n.selectable) n.selectable = s;
    if (auto* g = dynamic_cast<Graphic*>(raw)) graphics_.push_back(g);
  }
  n.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
  nodes_.push_back(n);
  for (auto& child : o.children()) Add(*child, index);
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

void LayoutTree::Inputs(const Node& n, float screenH, float* out) {
  const Transform& t = n.object->transform();
  const RectTransform* r = n.rect;
  const float values[kInputs] = {r ? r->anchorMin.x : 0, r ? r->anchorMin.y : 0, r ? r->anchorMax.x : 0,
                                 r ? r->anchorMax.y : 0, r ? r->pivot.x : 0, r ? r->pivot.y : 0,
                                 r ? r->sizeDelta.x : 0, r ? r->sizeDelta.y : 0, r ? r->anchoredPosition.x : 0,
                                 r ? r->anchoredPosition.y : 0, t.localPosition.x, t.localPosition.y,
                                 t.localPosition.z, t.localRotation.x, t.localRotation.y, t.localRotation.z,
                                 t.localRotation.w, t.localScale.x, t.localScale.y, t.localScale.z,
                                 screenH};
  std::memcpy(out, values, sizeof values);
}

void LayoutTree::Place(Node& n, const Node* parent, float screenH) {
  float now[kInputs];
  Inputs(n, screenH, now);
  if (parent && !parent->changed && n.placed && std::memcmp(now, n.from, sizeof now) == 0) {
    n.changed = false;
    if (n.grid && n.grid->enabled()) LayOutCells(n);  // its own fields may have changed
    return;
  }
  const Placement before = n.at;
  Placement& at = n.at;
  Transform& t = n.object->transform();
  if (n.rect) {
    // The parent's rectangle: from this pass, or asked for at the top of the list.
    const RectTransform* parentRect = parent ? parent->rect : n.rect->parentRect();
    Rect pr = parent ? parent->at.local : parentRect ? parentRect->rect() : Rect{};
    at.local = n.rect->RectIn(parentRect ? Vector2{pr.w, pr.h} : Vector2{});
    n.rect->SyncSelf(parentRect ? n.rect->AnchorReferenceIn(pr) : Vector2{});
    if (n.grid && n.grid->enabled()) LayOutCells(n);
  }
  if (parent) {
    float local[12];
    LocalMatrix(t, local);
    Multiply(parent->at.world, local, at.world);
    at.rotation = parent->at.rotation * t.localRotation;
    at.scaleY = parent->at.scaleY * t.localScale.y;
  } else {
    WorldMatrix(&t, at.world);
    at.rotation = t.rotation();
    at.scaleY = t.lossyScale().y;
  }
  if (n.rect) {
    const Quaternion& q = at.rotation;
    at.angle = q.x == 0 && q.y == 0 && q.z == 0 ? 0.0f : q.eulerAngles().z;
    const Rect& r = at.local;
    const Vector3 corners[4] = {Apply(at.world, r.x, r.y), Apply(at.world, r.x, r.y + r.h),
                                Apply(at.world, r.x + r.w, r.y + r.h), Apply(at.world, r.x + r.w, r.y)};
    at.screen = RectTransform::ScreenRectOf(corners, at.angle, screenH);
  }
  Inputs(n, screenH, n.from);  // as placing left them
  n.changed = !n.placed || std::memcmp(&before, &at, sizeof at) != 0;
  n.placed = true;
}

void LayoutTree::LayOutCells(const Node& n) {
  // The grid's cells are its active children with a rectangle, found in the list: no component
  // is searched for.
  cells_.clear();
  const auto self = static_cast<std::uint32_t>(&n - nodes_.data());
  for (std::uint32_t c = self + 1; c < n.end; c = nodes_[c].end)
    if (nodes_[c].rect && nodes_[c].object->activeSelf()) cells_.push_back(nodes_[c].rect);
  n.grid->Layout(n.at.local, cells_);
}

void LayoutTree::Layout(GameObject& root) {
  if (version_ != Object::treeVersion() || root_ != &root) Rebuild(root);
  const float screenH = static_cast<float>(Graphics::Get().height());
  // A steady pass mostly waits for each node's objects to come in from memory (the frame's
  // drawing has pushed them out of the cache): ask for those a few nodes ahead in the meantime.
  constexpr std::uint32_t kAhead = 8;
  auto prefetch = [this](std::uint32_t i) {
    if (i >= nodes_.size()) return;
    const Node& ahead = nodes_[i];
    Prefetch(ahead.object);
    if (ahead.rect) Prefetch(ahead.rect);
  };
  for (std::uint32_t i = 0; i < kAhead; ++i) prefetch(i);
  for (std::uint32_t i = 0; i < nodes_.size();) {
    Node& n = nodes_[i];
    if (!n.object->activeSelf()) {
      i = n.end;
      continue;
    }
    prefetch(i + kAhead);
    Place(n, n.parent == kNone ? nullptr : &nodes_[n.parent], screenH);
    ++i;
  }
}

void LayoutTree::Draw(Graphics& graphics) {
  // A press reaction in force scales everything under it about its centre.
  squeezes_.clear();
  float squeeze = 1.0f;
  for (std::uint32_t i = 0; i < nodes_.size();) {
    while (!squeezes_.empty() && squeezes_.back().end <= i) {
      squeeze = squeezes_.back().outer;
      squeezes_.pop_back();
    }
    Node& n = nodes_[i];
    if (!n.object->activeSelf() || !n.rect) {
      i = n.end;
      continue;
    }
    Rect shown = n.at.screen;
    if (Selectable* s = n.selectable; s && s->visualScale() != 1.0f && s->isActiveAndEnabled()) {
      squeezes_.push_back({shown.x + shown.w / 2, shown.y + shown.h / 2, s->visualScale(), squeeze, n.end});
      squeeze *= s->visualScale();
    }
    for (auto it = squeezes_.rbegin(); it != squeezes_.rend(); ++it) {
      shown.x = it->cx + (shown.x - it->cx) * it->k;
      shown.y = it->cy + (shown.y - it->cy) * it->k;
      shown.w *= it->k;
      shown.h *= it->k;
    }
    if (shown.w > 0 && shown.h > 0) {
      float pixelsPerUnit = std::fabs(n.at.scaleY) * squeeze;
      for (std::uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g)
        if (graphics_[g]->enabled()) graphics_[g]->DrawInto(graphics, shown, n.at.angle, pixelsPerUnit);
    } else {
      for (std::uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g)
        if (graphics_[g]->enabled()) graphics_[g]->PrepareInto(graphics);
    }
    ++i;
  }
}

Graphic* LayoutTree::Raycast(Vector2 screenPixels, Graphic* top) const {
  for (std::uint32_t i = 0; i < nodes_.size();) {
    const Node& n = nodes_[i];
    if (!n.object->activeSelf() || !n.rect) {
      i = n.end;
      continue;
    }
    if (n.at.screen.Contains(screenPixels))
      for (std::uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g)
        if (graphics_[g]->enabled() && graphics_[g]->raycastTarget) top = graphics_[g];
    ++i;
  }
  return top;
}

}  // namespace tunas
