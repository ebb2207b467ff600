#include "platform/ui/LayoutTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/core/Prefetch.h"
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


// What drawing a node reads first: its graphics (their first four lines hold all of a picture's
// fields and nearly all of a text's) and its press reaction.
[[gnu::always_inline]] inline void PrefetchDrawing(Graphic* const* first, Graphic* const* last, const Selectable* s) {
  constexpr int kGraphicBytes = 256;
  for (; first != last; ++first) Prefetch(*first, reinterpret_cast<const char*>(*first) + kGraphicBytes);
  if (s) Prefetch(s, s + 1);
}

}  // namespace

// What placing a node reads of its objects: the Transform, and the rectangle unless it is known
// unchanged.
[[gnu::always_inline]] inline void LayoutTree::PrefetchPlacing(const Transform& t, const RectTransform* rect) {
  Prefetch(&t.localPosition, &t.localScale + 1);
  if (rect) Prefetch(&rect->anchorMin_, &rect->anchoredPosition_ + 1);
}

namespace {

// A Transform's local values.
template <std::size_t N>
[[gnu::always_inline]] inline void MoveInputs(const Transform& t, float (&out)[N]) {
  static_assert(N == 10);
  const float values[N] = {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x,
                           t.localRotation.y, t.localRotation.z, t.localRotation.w, t.localScale.x,
                           t.localScale.y, t.localScale.z};
  std::memcpy(out, values, sizeof values);
}

// A rectangle's anchors, pivot, size and position, and the screen height.
template <std::size_t N>
[[gnu::always_inline]] inline void RectInputs(const RectTransform* r, float screenH, float (&out)[N]) {
  static_assert(N == 10 + 1);
  const Vector2 none{};
  const Vector2 v[5] = {r ? r->anchorMin() : none, r ? r->anchorMax() : none, r ? r->pivot() : none,
                        r ? r->sizeDelta() : none, r ? r->anchoredPosition() : none};
  std::memcpy(out, v, sizeof v);
  out[10] = screenH;
}

// Whether two runs of floats are the same bit for bit (as a byte comparison would find), in one
// pass without a call or a branch per value.
template <std::size_t N>
bool SameBits(const float (&a)[N], const float (&b)[N]) {
  // memcpy, not std::bit_cast: the browser build's library has no <bit> cast yet.
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < N; ++i) differ |= bits(a[i]) ^ bits(b[i]);
  return differ == 0;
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
  laidOut_.clear();
  shown_.clear();
  topAlone_ = root.transform().parent() == nullptr;
  Add(root, kNone, true);
}

void LayoutTree::Add(GameObject& o, std::uint32_t parent, bool shown) {
  auto index = static_cast<std::uint32_t>(nodes_.size());
  Node n{};
  n.transform = &o.transform();
  n.parent = parent;
  n.active = o.activeSelf();
  n.graphicsBegin = static_cast<std::uint32_t>(graphics_.size());
  for (auto& c : o.components()) {
    Component* raw = c.get();
    if (auto* rt = dynamic_cast<RectTransform*>(raw); rt && !n.rect) n.rect = rt;
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(raw); grid && !n.grid) n.grid = grid;
    if (auto* s = dynamic_cast<Selectable*>(raw); s && !n.selectable) n.selectable = s;
    if (auto* g = dynamic_cast<Graphic*>(raw); g && g->enabled()) graphics_.push_back(g);
  }
  n.graphicsEnd = static_cast<std::uint32_t>(graphics_.size());
  if (n.grid && !n.grid->enabled()) n.grid = nullptr;
  nodes_.push_back(n);
  const bool active = n.active && (parent == kNone || nodes_[parent].active);
  nodes_[index].active = active;  // and so are its ancestors: an inactive one's subtree is not kept
  if (active) {
    laidOut_.push_back(index);
    shown = shown && n.rect;
    if (shown) shown_.push_back(index);
  }
  for (auto& child : o.children()) Add(*child, index, shown);
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

void LayoutTree::Place(Node& n, const Node* parent, float screenH, bool rectsAsSeen) {
  Transform& t = *n.transform;
  // The top is placed from its own values alone when nothing is above it.
  bool same = n.placed && (parent ? !parent->changed : topAlone_);
  if (same) {
    float now[kMoveInputs];
    MoveInputs(t, now);
    same = SameBits(now, n.moved);
  }
  if (same && !rectsAsSeen) {
    float now[kRectInputs];
    RectInputs(n.rect, screenH, now);
    same = SameBits(now, n.sized);
  }
  if (same) {
    n.changed = false;
    if (n.grid) LayOutCells(n);  // its own fields may have changed
    return;
  }
  const Placement before = n.at;
  Placement& at = n.at;
  if (n.rect) {
    // The parent's rectangle: from this pass, or asked for at the top of the list.
    const RectTransform* parentRect = parent ? parent->rect : n.rect->parentRect();
    Rect pr = parent ? parent->at.local : parentRect ? parentRect->rect() : Rect{};
    at.local = n.rect->RectIn(parentRect ? Vector2{pr.w, pr.h} : Vector2{});
    n.rect->SyncSelf(parentRect ? n.rect->AnchorReferenceIn(pr) : Vector2{});
    if (n.grid) LayOutCells(n);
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
  MoveInputs(t, n.moved);  // as placing left them
  RectInputs(n.rect, screenH, n.sized);
  n.changed = !n.placed || std::memcmp(&before, &at, sizeof at) != 0;
  n.placed = true;
}

void LayoutTree::LayOutCells(const Node& n) {
  // The grid's cells are its active children with a rectangle, found in the list: no component
  // is searched for.
  cells_.clear();
  const auto self = static_cast<std::uint32_t>(&n - nodes_.data());
  for (std::uint32_t c = self + 1; c < n.end; c = nodes_[c].end)
    if (nodes_[c].rect && nodes_[c].active) cells_.push_back(nodes_[c].rect);
  n.grid->Layout(n.at.local, cells_);
}

void LayoutTree::Layout(GameObject& root, float screenH) {
  if (version_ != Object::treeVersion() || root_ != &root) Rebuild(root);
  // A steady pass mostly waits for each node's values to come in from memory (the frame's drawing
  // has pushed them out of the cache): ask for the objects of the nodes a few visits ahead, and for
  // the nodes themselves further ahead, meanwhile.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = laidOut_.size();
  // Whether a rectangle was set anew (or the screen resized) since the last pass: only then are
  // the rectangles read. A grid placing its cells in this pass may set some: looked at again as
  // the pass goes on (the cells come after their grid).
  auto rectsAsSeen = [&] { return RectTransform::changes() == rectsSeen_ && screenH == screenSeen_; };
  const bool steady = rectsAsSeen();
  for (std::size_t k = 0; k < kAhead && k < count; ++k) {
    const Node& ahead = nodes_[laidOut_[k]];
    PrefetchPlacing(*ahead.transform, steady ? nullptr : ahead.rect);
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k + 2 * kAhead < count) {
      const Node& further = nodes_[laidOut_[k + 2 * kAhead]];
      if (steady)
        Prefetch(&further, &further.rect);  // the line a steady pass reads
      else
        Prefetch(&further, &further.selectable);
    }
    if (k + kAhead < count) {
      const Node& ahead = nodes_[laidOut_[k + kAhead]];
      PrefetchPlacing(*ahead.transform, steady ? nullptr : ahead.rect);
    }
    Node& n = nodes_[laidOut_[k]];
    Place(n, n.parent == kNone ? nullptr : &nodes_[n.parent], screenH, rectsAsSeen());
  }
  rectsSeen_ = RectTransform::changes();
  screenSeen_ = screenH;
}

void LayoutTree::Draw(Graphics& graphics) {
  // The graphics and press reactions of the nodes a few draws ahead are asked for from memory
  // meanwhile (their nodes further ahead), and what those graphics draw from (a picture, a text's
  // render) nearer ahead, once the graphics themselves are in.
  constexpr std::size_t kAhead = 6, kNearer = 3;
  const std::size_t count = shown_.size();
  for (std::size_t k = 0; k < kAhead && k < count; ++k) {
    const Node& ahead = nodes_[shown_[k]];
    PrefetchDrawing(graphics_.data() + ahead.graphicsBegin, graphics_.data() + ahead.graphicsEnd, ahead.selectable);
  }
  // A press reaction in force scales everything under it about its centre.
  squeezes_.clear();
  float squeeze = 1.0f;
  for (std::size_t k = 0; k < count; ++k) {
    if (k + 2 * kAhead < count) {
      const Node& further = nodes_[shown_[k + 2 * kAhead]];
      Prefetch(&further.selectable, &further.at.scaleY + 1);  // the line drawing reads
    }
    if (k + kAhead < count) {
      const Node& ahead = nodes_[shown_[k + kAhead]];
      PrefetchDrawing(graphics_.data() + ahead.graphicsBegin, graphics_.data() + ahead.graphicsEnd, ahead.selectable);
    }
    if (k + kNearer < count) {
      const Node& nearer = nodes_[shown_[k + kNearer]];
      for (std::uint32_t g = nearer.graphicsBegin; g < nearer.graphicsEnd; ++g) graphics_[g]->PrefetchDraw();
    }
    const std::uint32_t i = shown_[k];
    while (!squeezes_.empty() && squeezes_.back().end <= i) {
      squeeze = squeezes_.back().outer;
      squeezes_.pop_back();
    }
    Node& n = nodes_[i];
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
        graphics_[g]->DrawInto(graphics, shown, n.at.angle, pixelsPerUnit);
    } else {
      for (std::uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g) graphics_[g]->PrepareInto(graphics);
    }
  }
}

Graphic* LayoutTree::Raycast(Vector2 screenPixels, Graphic* top) const {
  for (std::uint32_t i : shown_) {
    const Node& n = nodes_[i];
    if (n.at.screen.Contains(screenPixels))
      for (std::uint32_t g = n.graphicsBegin; g < n.graphicsEnd; ++g)
        if (graphics_[g]->raycastTarget) top = graphics_[g];
  }
  return top;
}

}  // namespace tunas
