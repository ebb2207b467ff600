// A canvas's interface tree as a flat list, parents first, made again only when the trees change.
// One pass down the list lays every active rectangle out and works out where it shows on screen,
// each node from its parent's result: no rectangle asks its ancestors again, no component is
// searched for by type, and drawing and hit testing read what the pass found.
// Which objects are active and which graphics enabled changes only with the trees (both setters
// move the trees' version), so the list keeps them: a steady pass reads no object to find out, and
// asks for the objects of the nodes it visits next while it places one.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/world/Graphics.h"

namespace tunas {

class GameObject;
class Graphic;
class GridLayoutGroup;
class RectTransform;
class Selectable;
class Transform;

class LayoutTree {
  // A Transform's local values; a rectangle's anchors, pivot, size and position and the screen height.
  static constexpr int kMoveInputs = 10;
  static constexpr int kRectInputs = 10 + 1;

 public:
  // Lays out the tree under `root` for a screen this many pixels high (made again first if any
  // tree changed since it was made).
  void Layout(GameObject& root, float screenH);
  // Draws the graphics of the last layout in hierarchy order (parents under children).
  void Draw(Graphics& graphics);
  // The last graphic in drawing order that catches the pointer at this screen point, else `top`.
  Graphic* Raycast(Vector2 screenPixels, Graphic* top) const;

 private:
  // What a layout works out for one node (plain floats, compared as bytes); what drawing and hit
  // testing read comes first.
  struct Placement {
    Rect screen;          // drawable pixels, y down
    float angle;          // degrees counter-clockwise
    float scaleY;         // world scale along y
    Rect local;           // the rectangle in its own units
    float world[12];      // local to world, rows of x, y, z (3 x 4)
    Quaternion rotation;  // world rotation
  };
  // Four cache lines: a steady layout pass reads the first (the second too once a rectangle or
  // the screen changed), drawing the third.
  // What a node was last placed from (`moved`, `sized`): when these and its parent's placement
  // are unchanged, so is everything the layout would work out (and placing again would write the
  // same values). While no rectangle is set anew (RectTransform::changes()) and the screen keeps
  // its height, `sized` is known to hold and only the Transform needs a look.
  struct alignas(64) Node {
    Transform* transform;
    std::uint32_t parent;  // index of the parent's node; kNone for the top
    bool active;   // it and its ancestors in the tree are active (fixed until the trees change)
    bool placed;   // `moved` and `sized` hold a placement's
    bool changed;  // the last pass found it placed differently (its children are placed again)
    float moved[kMoveInputs];
    alignas(64) RectTransform* rect;  // nullptr: drawing and hit testing stop here, layout goes on below
    GridLayoutGroup* grid;  // enabled
    std::uint32_t end;      // one past the last node under it
    float sized[kRectInputs];
    alignas(64) Selectable* selectable;
    std::uint32_t graphicsBegin, graphicsEnd;  // its enabled graphics
    Placement at;  // what the last layout found
  };
  static constexpr std::uint32_t kNone = ~0u;

  static void PrefetchPlacing(const Transform& t, const RectTransform* rect);
  void Rebuild(GameObject& root);
  void Add(GameObject& o, std::uint32_t parent, bool shown);
  void Place(Node& n, const Node* parent, float screenH, bool rectsAsSeen);
  void LayOutCells(const Node& n);

  std::uint64_t version_ = ~0ull;
  GameObject* root_ = nullptr;
  // RectTransform::changes() and the screen height when the last pass ended.
  std::uint64_t rectsSeen_ = ~0ull;
  float screenSeen_ = -1;
  bool topAlone_ = false;  // the top object has no parent
  std::vector<Node> nodes_;
  std::vector<Graphic*> graphics_;
  std::vector<std::uint32_t> laidOut_;  // the active nodes, in list order
  std::vector<std::uint32_t> shown_;    // those with rectangles up to the top: drawn and hit
  struct Squeeze {
    float cx, cy, k;
    float outer;  // the scale of the squeezes around it
    std::uint32_t end;
  };
  std::vector<Squeeze> squeezes_;  // kept: a steady frame allocates nothing
  std::vector<RectTransform*> cells_;  // a grid's, while it is laid out
};

}  // namespace tunas
