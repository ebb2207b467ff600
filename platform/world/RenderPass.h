// The frame's drawing: the main camera's background, then every active, enabled Drawable of the
// live scenes by sorting order, then hierarchy order (the active scene before the persistent
// one), the overlay ones (screen-space canvases) last, by the same rule.
// Installed as the engine's Render step. Headless runs turn the per-frame drawing off and draw
// a frame only when they take a screenshot.
#pragma once

namespace tunas {

class Engine;
class Graphics;

class RenderPass {
 public:
  static void Install(Engine& engine);
  static void SetDrawEveryFrame(bool on);
  static bool drawEveryFrame();
  // Draws the current state into `graphics` now.
  static void Draw(Graphics& graphics);
};

}  // namespace tunas
