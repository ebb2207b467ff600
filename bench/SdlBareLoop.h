// The bare-SDL baseline of the frame benchmarks (bench/): a list of fills, pictures and texts
// drawn with SDL's own calls and nothing in between, to set beside a frame of the engine that
// draws the same things at the same places. Each picture is rasterised and each text rendered
// once, when it is added; a frame only tints and copies textures. Not used by the game.
#pragma once
#include <memory>
#include <string>

#include "platform/world/Graphics.h"

namespace tunas {

class SdlApp;

class SdlBareLoop {
 public:
  explicit SdlBareLoop(SdlApp& app);
  ~SdlBareLoop();
  SdlBareLoop(const SdlBareLoop&) = delete;
  SdlBareLoop& operator=(const SdlBareLoop&) = delete;

  // The same arguments as the Graphics calls, so that a frame of the engine can be copied.
  void AddFill(const Rect& dst, Color32 color);
  void AddVector(const VectorPicture& picture, const Rect& dst, float angleDeg, Color32 tint);
  void AddText(const std::string& utf8, const TextStyle& style, const Rect& box);

  // Draws the list into the frame; the caller waits for the renderer and presents, as it does
  // for an engine frame.
  void Draw();
  int items() const;
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tunas
