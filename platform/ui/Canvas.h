// The root of an interface: it covers the screen, takes its scale from a CanvasScaler on the same
// object (1 without one), keeps its tree's rectangles laid out and draws the tree's graphics in
// hierarchy order (parents under children, earlier siblings under later ones).
//
// Overlay canvases are drawn after the world; Camera canvases are drawn with the world's
// drawables by sortingOrder. Both use screen pixels: the interface is not moved by the camera.
// A canvas inside another canvas's tree draws nothing itself: the outer one draws it in order.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/LayoutTree.h"
#include "platform/world/Drawable.h"

namespace tunas {

class CanvasScaler;
class Graphic;
class Registry;
class RectTransform;

class Canvas : public Component, public Drawable {
 public:
  enum class RenderMode { Overlay, Camera };
  static void Register(Registry& reg);

  RenderMode renderMode = RenderMode::Overlay;
  std::int32_t order = 0;  // "sortingOrder" in scene files

  int sortingOrder() const override { return order; }
  bool overlay() const override { return renderMode == RenderMode::Overlay; }
  void Draw(Graphics& graphics, const Camera& camera) override;

  // Reference pixels to screen pixels.
  float scaleFactor() const;
  // Lays out the canvas's own rectangle for the current screen, then every rectangle and layout
  // group of the tree (parents first).
  void UpdateLayout();
  // The last graphic in drawing order of the last layout that catches the pointer here, else `top`.
  Graphic* HitTest(Vector2 screenPixels, Graphic* top) const;
  // The outermost canvas this object belongs to, or nullptr.
  static Canvas* RootOf(const GameObject& object);
  // Where an object shows, as a point of the main camera's world at z 0 (effects live there):
  // an interface object is placed in screen pixels, so its centre goes through the camera.
  static Vector3 CameraWorldPointOf(GameObject& object);
  bool isRoot() const;

  void Awake() override;

 private:
  // Whether it is a root, and its scaler and rectangle, found again only when the trees change
  // (a frame's layout looks for no component).
  void Refresh() const;

  LayoutTree tree_;
  mutable std::uint64_t shapeVersion_ = ~0ull;
  mutable bool root_ = true;
  mutable CanvasScaler* scaler_ = nullptr;
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace tunas
