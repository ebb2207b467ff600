// The interface layout of an object: a rectangle placed inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (a fraction of itself), a size delta and an anchored
// position, in the parent's units with y up, as the authors lay screens out.
//
// The object's Transform stays the truth for placement: the rectangle writes localPosition when
// its layout (or its parent's size) changes, and when something else moves the Transform (a
// tween, Instantiate at a position) the anchored position follows it. World units of an interface
// are screen pixels with y up from the bottom-left corner (the root Canvas sets that up).
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/world/Graphics.h"

namespace tunas {

class Registry;

class RectTransform : public Component {
 public:
  static void Register(Registry& reg);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  // Each setter that changes a value moves changes(), so a canvas lays out again.
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Moves whenever a rectangle's anchors, pivot, size or position are set to something new (the
  // canvas's own screen-filling rectangle included): while it stays, a layout pass need only look
  // at what else feeds it (the Transforms and the trees).
  static std::uint64_t changes() { return changes_; }

  // The rectangle in its own local units, y up: (x, y) is the bottom-left corner, relative to the pivot.
  Rect rect() const;
  Vector2 size() const {
    Rect r = rect();
    return {r.w, r.h};
  }
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  // The axis-aligned bounds of the world corners in drawable pixels, y down (how it is drawn and hit).
  Rect screenRect() const;
  // The same from world corners (as GetWorldCorners gives them), the turn and the screen's height.
  static Rect ScreenRectOf(const Vector3 corners[4], float angleDeg, float screenH);
  bool ContainsScreenPoint(Vector2 screenPixels) const { return screenRect().Contains(screenPixels); }
  // The rotation about z that the Transform chain gives it, in degrees counter-clockwise.
  float screenAngle() const;

  // Places it by its anchors, overruling wherever its Transform was moved to (layout groups).
  void PlaceAt(Vector2 position);
  // Sets the size along both axes keeping the anchors (sizeDelta absorbs the difference).
  void SetSize(Vector2 size);

  // Brings localPosition in line with the layout (ancestors first). The canvas does this for its
  // whole tree every frame; code reading a rectangle right after changing one can call it.
  void Sync();
  // The parent's RectTransform, or nullptr at the top of an interface tree.
  RectTransform* parentRect() const;

 private:
  friend class LayoutTree;  // lays a tree out parents first, each rectangle from its parent's
  Rect RectIn(Vector2 parentSize) const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  void SyncSelf(Vector2 reference);

  // Compared bit for bit, as the layout compares what it was placed from.
  static void Set(Vector2& field, Vector2 v) {
    if (std::memcmp(&field, &v, sizeof v) == 0) return;
    field = v;
    ++changes_;
  }

  // Fields written directly only by the scene loader and the cloner (of objects new to a tree).
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{0, 0};
  static inline std::uint64_t changes_ = 0;

  bool placed_ = false;
  Vector2 appliedLocal_{};
  Vector2 appliedReference_{};
};

}  // namespace tunas
