// Anything the render pass draws: sprites, world texts, canvases, particle systems. The pass draws
// every active, enabled Drawable by sortingOrder, then by hierarchy order, after the camera's
// background; overlay canvases come last.
#pragma once

namespace tunas {

class Camera;
class Graphics;

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual int sortingOrder() const = 0;
  virtual bool overlay() const { return false; }  // drawn after the whole world, in screen space
  virtual void Draw(Graphics& graphics, const Camera& camera) = 0;
  // Asks for the memory its Draw reads beyond itself (a picture), a few draws ahead of it.
  virtual void PrefetchDraw() const {}
};

}  // namespace tunas
