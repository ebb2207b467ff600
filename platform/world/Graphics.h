// The drawing service the render pass talks to. The SDL backend installs the real one; until then
// (tests, headless frames that are not shown) a null graphics draws nothing and measures text by an
// even advance, so layout code runs the same everywhere. Coordinates are drawable pixels, y down.
#pragma once
#include <memory>
#include <string>

#include "platform/core/CacheSlot.h"
#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class VectorPicture;
class Picture;
class Font;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
  const Font* font = nullptr;  // nullptr: the default font (Andika)
  int pixelSize = 32;
  Color32 color{0, 0, 0, 255};
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = false;
  // The rendered block is shown at this multiple of its size (and wrapped at the box's width over
  // it): a text whose size is animating is shown from one render, scaled, instead of a render a frame.
  float scale = 1.0f;
  // The caller's note of where the backend keeps its render (one per text that draws every frame).
  CacheSlot* slot = nullptr;
};

class Graphics {
 public:
  virtual ~Graphics() = default;
  static Graphics& Get();
  static void Install(Graphics* graphics);  // nullptr puts the null graphics back
  // The text alignments by name, shared by interface and world texts.
  static void RegisterTextAlign(Registry& reg);

  virtual int width() const = 0;   // drawable size in pixels
  virtual int height() const = 0;
  // `angleDeg` turns the picture about its rectangle's centre, counter-clockwise as the world does.
  virtual void DrawVector(const VectorPicture& picture, const Rect& dst, float angleDeg, Color32 tint) = 0;
  virtual void DrawPicture(const Picture& picture, const Rect& dst, float angleDeg, Color32 tint) = 0;
  virtual void FillRect(const Rect& dst, Color32 color) = 0;
  virtual void DrawText(const std::string& utf8, const TextStyle& style, const Rect& box) = 0;
  // The size of the text's block in pixels; wrapWidth <= 0 means one line.
  virtual Vector2 MeasureText(const std::string& utf8, const TextStyle& style, float wrapWidth) = 0;
  // Makes ready what DrawText would show in this box, drawing nothing: a text that will grow into
  // view is rendered in the frame it comes, not in the first frame of its animation.
  virtual void PrepareText(const std::string&, const TextStyle&, const Rect&) {}
  // What has been drawn so far in this frame, for a picture the game keeps (the grown-ups' report);
  // nullptr where nothing is drawn.
  virtual std::shared_ptr<Picture> ReadPixels() { return nullptr; }
};

}  // namespace tunas
