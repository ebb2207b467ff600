// The Graphics of the SDL renderer. Vector pictures are rasterised at the pixel size they are drawn
// at (rounded up to a few percent, so that a growing picture does not rasterise every frame) and
// kept by (picture, size); texts are rendered white once per (text, font, size, wrap, alignment)
// and tinted when drawn, so a colour tween renders nothing; pictures are uploaded once per
// version, where they changed, at the size they are drawn (a page drawn at half its size holds a
// quarter of the texture, each texel the mean of the pixels under it; its own pixels are kept
// whole). All three caches are bounded by a
// budget in bytes sized for the screen and forget the least recently used entries. A picture that
// goes takes its textures with it at once. At a scene change, what the old scene's last frame did
// not draw goes before the new scene draws, and what the new scene's first frame does not draw
// (fonts included) goes after it, or before its pictures are made when they are prepared ahead;
// a low-memory warning drops everything (it is made again when drawn).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/world/Graphics.h"

struct SDL_Renderer;

namespace tunas {

class SdlWindow;

class SdlGraphics final : public Graphics {
 public:
  struct Counters {
    std::int64_t vectorRasters = 0;  // SVG rasterisations
    std::int64_t textRenders = 0;
    std::int64_t pictureUploads = 0;
  };
  // Bytes of texture each cache may hold.
  struct Budget {
    std::size_t vectors = 0, pictures = 0, texts = 0;
  };
  // For a drawable of w x h pixels: a few screenfuls of pictures, fewer of pixel pictures and texts.
  static Budget BudgetFor(int w, int h);

  // Draws with the window's renderer. One still being made is waited for only by what draws or
  // uploads: texts are measured and pictures prepared meanwhile, at the window's size.
  explicit SdlGraphics(const SdlWindow& window);
  ~SdlGraphics() override;

  int width() const override;
  int height() const override;
  void DrawVector(const VectorPicture& picture, const Rect& dst, float angleDeg, Color32 tint) override;
  void DrawPicture(const Picture& picture, const Rect& dst, float angleDeg, Color32 tint) override;
  void FillRect(const Rect& dst, Color32 color) override;
  void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) override;
  Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidth) override;
  void PrepareText(const std::string& utf8, const TextStyle& style, const Rect& box) override;

  // What has been drawn so far in this frame (before it is presented).
  std::shared_ptr<Picture> ReadPixels() override;
  Color32 ReadPixel(int x, int y);  // also waits for the renderer to finish the frame
  bool SavePng(const std::string& path, std::string& error);

  // Rasterises, on every core at once, the pictures that `draw` draws and that are not cached
  // yet, so that the frame that draws them next only uploads and copies. `draw` draws into a
  // stand-in that notes the pictures and their sizes and measures texts as this one does. On a
  // new scene's first frame, what that frame will not draw is dropped first. While the renderer
  // is still being made, they are kept as pixels for the first draw that has it, not waited for.
  void Prepare(const std::function<void(Graphics&)>& draw);

  // While the window's renderer is still being made: draws `draw` with `software` (a software
  // renderer), the pictures Prepare rasterised and texts rendered for it alone; nothing of it is
  // kept, and the caches are as they were. Done when it returns.
  void DrawAside(SDL_Renderer* software, const std::function<void(Graphics&)>& draw);

  const Counters& counters() const { return counters_; }
  // The frame has been drawn (it is about to be presented or read back).
  void EndFrame();
  void ClearCaches();  // the low-memory response
  std::size_t cachedBytes() const;
  std::size_t openFonts() const;  // one per font and size

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Counters counters_;
};

}  // namespace tunas
