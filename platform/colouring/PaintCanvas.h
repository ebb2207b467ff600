// The pixels of one colouring page and what the child does to them: round-brush strokes, a bucket
// fill that stops at the outline, undo, and saving the work with a small thumbnail for the page's
// icon. The outline's dark pixels are never painted over, so the lines stay crisp and every shape
// stays closed for the bucket.
// Cost: a stroke segment stamps discs spaced a third of the radius apart, each touching only the
// pixels of its own square, and marks the picture changed once (one upload on the next draw). Undo
// keeps only the rectangle each action changed, so memory follows what was painted, not the page:
// while an action paints, the tiles it touches are copied as they were before it, and no second
// copy of the whole page is kept.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Vector3.h"
#include "platform/world/Picture.h"

namespace tunas {

class PaintCanvas {
 public:
  static constexpr int kThumbWidth = 300;
  static constexpr int kThumbHeight = 400;
  static constexpr size_t kUndoSteps = 30;
  // Pockets of paper this small, where lines meet at a sharp angle, are too small to see or fill:
  // the page counts them as line, so a filled shape has no white specks in its corners.
  static constexpr size_t kSpeckPixels = 64;

  static constexpr Color32 kWhitePaper{255, 255, 255, 255};
  // See-through paper, for a page drawn over a guide that must show under the paint, never over it.
  static constexpr Color32 kClearPaper{255, 255, 255, 0};

  // A page of `paper`, or `outline` (its dark, opaque pixels are the lines) at its own size; the
  // outline's pixels become the page's, so a page read from a file is held once.
  PaintCanvas(int width, int height, Color32 paper = kWhitePaper);
  explicit PaintCanvas(Picture outline);

  const std::shared_ptr<Picture>& picture() const { return picture_; }
  Color32 paper() const { return paper_; }
  bool IsOutline(int x, int y) const;

  // A stroke is one undo step: Begin, any number of StrokeTo, End.
  void BeginStroke(Vector2 at, float radius, Color32 colour);
  void StrokeTo(Vector2 at);
  void EndStroke();
  // Fills the area of one colour around (x, y), up to the outline. False when nothing changed (on a
  // line, outside the page, or already that colour).
  bool Fill(int x, int y, Color32 colour);
  // Paper everywhere but on the lines, as one undo step. False when there was nothing to clear.
  bool Clear();
  bool Undo();
  size_t undoCount() const { return undo_.size(); }

  // The work as a PNG at `workPath` and a kThumbWidth x kThumbHeight PNG at `thumbPath` (either may
  // be empty to skip it). False, with a log line, when a file could not be written.
  bool Save(const std::string& workPath, const std::string& thumbPath) const;
  // The same, encoded and written by the FileWriter's worker from a copy of the page as it is now:
  // the caller only pays for the copy.
  void SaveInBackground(const std::string& workPath, const std::string& thumbPath) const;
  // Earlier work over this page: ignored (false) when missing, unreadable or of another size.
  bool LoadWork(const std::string& workPath);
  std::shared_ptr<Picture> MakeThumbnail() const;
  static std::shared_ptr<Picture> ThumbnailOf(const Picture& page);

 private:
  using Rect = Picture::Area;
  struct Step {
    Rect rect;
    std::vector<Color32> before;
  };

  PaintCanvas(std::shared_ptr<Picture> page, Color32 paper);

  void InkSpecks();
  void Stamp(Vector2 at);
  bool ClipToPage(Vector2& a, Vector2& b) const;
  void Grow(int x0, int y0, int x1, int y1);
  void Show();  // tells the picture what changed since the last Show

  // Copies the tiles under the rectangle as they are, the first time the current action touches them.
  void Keep(int x0, int y0, int x1, int y1);
  Color32 Before(int x, int y) const;  // a pixel as it was before the current action
  void Commit();  // records the changed rectangle as an undo step

  Color32 paper_;
  std::shared_ptr<Picture> picture_;
  std::vector<bool> outline_;
  static constexpr int kTile = 64;
  int tilesAcross_ = 1;
  std::vector<int> keptTile_;     // per tile: where its copy starts in kept_, or -1
  std::vector<Color32> kept_;     // the touched tiles before the current action, kTile * kTile each
  std::vector<int> keptTiles_;    // which tiles those are
  std::deque<Step> undo_;
  Rect dirty_{0, 0, 0, 0};  // by the current action
  Rect unshown_{0, 0, 0, 0};  // since the picture was last told
  bool stroking_ = false;
  Vector2 last_{};
  float radius_ = 1;
  Color32 colour_{};
};

}  // namespace tunas
