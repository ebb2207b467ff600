#include "platform/colouring/PaintCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/services/FileWriter.h"
#include "platform/world/PngCodec.h"

namespace tunas {
namespace {

// Dark and opaque: anti-aliased edges of a line count as line once they are darker than mid grey.
bool IsLinePixel(Color32 c) { return c.a >= 128 && (c.r * 299 + c.g * 587 + c.b * 114) / 1000 < 128; }
}  // namespace

PaintCanvas::PaintCanvas(int width, int height, Color32 paper)
    : PaintCanvas(std::make_shared<Picture>(std::max(width, 1), std::max(height, 1), paper), paper) {}

PaintCanvas::PaintCanvas(Picture outline)
    : PaintCanvas(outline.width() > 0 && outline.height() > 0 ? std::make_shared<Picture>(std::move(outline))
                                                              : std::make_shared<Picture>(1, 1),
                  kWhitePaper) {
  auto& px = picture_->pixels();
  for (size_t i = 0; i < px.size(); ++i) outline_[i] = IsLinePixel(px[i]);
  InkSpecks();
  // Transparent parts of the outline are paper.
  for (size_t i = 0; i < px.size(); ++i) px[i] = outline_[i] ? Color32{0, 0, 0, 255} : paper_;
  picture_->Apply();
}

PaintCanvas::PaintCanvas(std::shared_ptr<Picture> page, Color32 paper)
    : paper_(paper),
      picture_(std::move(page)),
      outline_(picture_->pixels().size(), false),
      tilesAcross_((picture_->width() + kTile - 1) / kTile),
      keptTile_(static_cast<size_t>(tilesAcross_) * ((picture_->height() + kTile - 1) / kTile), -1) {}

void PaintCanvas::InkSpecks() {
  const int w = picture_->width(), h = picture_->height();
  std::vector<bool> seen(outline_.size(), false);
  auto open = [&](size_t i) { return !outline_[i] && !seen[i]; };
  // One pocket of paper at a time, 4-connected as the bucket fills, a row's run at a time: the
  // runs still to look at are few, where a pixel at a time would hold much of a page's pocket.
  std::vector<size_t> runs, speck;
  for (size_t start = 0; start < outline_.size(); ++start) {
    if (!open(start)) continue;
    size_t count = 0;
    speck.clear();
    runs.assign(1, start);
    while (!runs.empty()) {
      const size_t seed = runs.back();
      runs.pop_back();
      if (!open(seed)) continue;
      const size_t row = seed / w * w;
      size_t left = seed, right = seed;
      while (left > row && open(left - 1)) --left;
      while (right + 1 < row + w && open(right + 1)) ++right;
      for (size_t i = left; i <= right; ++i) {
        seen[i] = true;
        if (++count <= kSpeckPixels) speck.push_back(i);
      }
      // A seed for each run of open pixels just above and below this one.
      const size_t y = seed / w;
      for (int dy : {-1, 1}) {
        if ((dy < 0 && y == 0) || (dy > 0 && y + 1 >= static_cast<size_t>(h))) continue;
        const size_t from = dy < 0 ? left - w : left + w;
        for (size_t i = from; i <= from + (right - left); ++i)
          if (open(i) && (i == from || !open(i - 1))) runs.push_back(i);
      }
    }
    if (count <= kSpeckPixels)
      for (size_t i : speck) outline_[i] = true;
  }
}

bool PaintCanvas::IsOutline(int x, int y) const {
  if (x < 0 || y < 0 || x >= picture_->width() || y >= picture_->height()) return false;
  return outline_[static_cast<size_t>(y) * picture_->width() + x];
}

void PaintCanvas::Grow(int x0, int y0, int x1, int y1) {
  for (Rect* r : {&dirty_, &unshown_}) *r = r->Joined(Rect{x0, y0, x1, y1});
}

void PaintCanvas::Show() {
  picture_->Apply(unshown_);
  unshown_ = {0, 0, 0, 0};
}

void PaintCanvas::Stamp(Vector2 at) {
  const int w = picture_->width(), h = picture_->height();
  const float r = radius_;
  // A disc wholly off the page (or at a place that is not a number) paints nothing.
  if (!(at.x > -r - 1 && at.x < w + r + 1 && at.y > -r - 1 && at.y < h + r + 1)) return;
  int x0 = std::max(0, static_cast<int>(std::floor(at.x - r)));
  int y0 = std::max(0, static_cast<int>(std::floor(at.y - r)));
  int x1 = std::min(w, static_cast<int>(std::ceil(at.x + r)) + 1);
  int y1 = std::min(h, static_cast<int>(std::ceil(at.y + r)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  Keep(x0, y0, x1, y1);
  auto& px = picture_->pixels();
  const float r2 = r * r;
  for (int y = y0; y < y1; ++y) {
    float dy = y + 0.5f - at.y;
    for (int x = x0; x < x1; ++x) {
      float dx = x + 0.5f - at.x;
      if (dx * dx + dy * dy > r2) continue;
      size_t i = static_cast<size_t>(y) * w + x;
      if (!outline_[i]) px[i] = colour_;
    }
  }
  Grow(x0, y0, x1, y1);
}

void PaintCanvas::BeginStroke(Vector2 at, float radius, Color32 colour) {
  if (stroking_) EndStroke();
  stroking_ = true;
  radius_ = std::max(radius, 0.5f);
  colour_ = colour;
  last_ = at;
  Stamp(at);
  Show();
}

// Cuts the segment a-b to the page grown by the brush's radius (Liang-Barsky); false when none
// of it is on the page. A drag far off the page then costs only what its visible part costs.
bool PaintCanvas::ClipToPage(Vector2& a, Vector2& b) const {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
  const float r = radius_ + 1;
  const float lo[2] = {-r, -r}, hi[2] = {picture_->width() + r, picture_->height() + r};
  const float p0[2] = {a.x, a.y}, dp[2] = {b.x - a.x, b.y - a.y};
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 2; ++k) {
    if (dp[k] == 0) {
      if (p0[k] < lo[k] || p0[k] > hi[k]) return false;
      continue;
    }
    float ta = (lo[k] - p0[k]) / dp[k], tb = (hi[k] - p0[k]) / dp[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  Vector2 start = a;
  a = start + (b - start) * t0;
  b = start + (b - start) * t1;
  return true;
}

void PaintCanvas::StrokeTo(Vector2 at) {
  if (!stroking_) return;
  Vector2 from = last_, to = at;
  last_ = at;
  if (!ClipToPage(from, to)) return;
  // Discs a third of the radius apart leave no gaps in a fast drag.
  const float step = std::max(radius_ / 3.f, 0.5f);
  Vector2 d = to - from;
  float len = d.magnitude();
  int n = static_cast<int>(len / step);
  for (int i = 1; i <= n; ++i) Stamp(from + d * (i * step / len));
  Stamp(to);
  Show();
}

void PaintCanvas::EndStroke() {
  if (!stroking_) return;
  stroking_ = false;
  Commit();
}

void PaintCanvas::Keep(int x0, int y0, int x1, int y1) {
  const int w = picture_->width(), h = picture_->height();
  const auto& px = picture_->pixels();
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      int tile = ty * tilesAcross_ + tx;
      if (keptTile_[static_cast<size_t>(tile)] >= 0) continue;
      keptTile_[static_cast<size_t>(tile)] = static_cast<int>(kept_.size());
      keptTiles_.push_back(tile);
      kept_.resize(kept_.size() + kTile * kTile);
      Color32* to = kept_.data() + keptTile_[static_cast<size_t>(tile)];
      for (int y = ty * kTile; y < std::min(h, (ty + 1) * kTile); ++y) {
        size_t row = static_cast<size_t>(y) * w;
        std::copy(px.begin() + row + tx * kTile, px.begin() + row + std::min(w, (tx + 1) * kTile),
                  to + static_cast<size_t>(y - ty * kTile) * kTile);
      }
    }
}

Color32 PaintCanvas::Before(int x, int y) const {
  int at = keptTile_[static_cast<size_t>(y / kTile * tilesAcross_ + x / kTile)];
  if (at < 0) return picture_->pixels()[static_cast<size_t>(y) * picture_->width() + x];
  return kept_[static_cast<size_t>(at) + static_cast<size_t>(y % kTile) * kTile + x % kTile];
}

void PaintCanvas::Commit() {
  if (!dirty_.empty()) {
    Step step{dirty_, {}};
    step.before.reserve(static_cast<size_t>(dirty_.x1 - dirty_.x0) * (dirty_.y1 - dirty_.y0));
    for (int y = dirty_.y0; y < dirty_.y1; ++y)
      for (int x = dirty_.x0; x < dirty_.x1; ++x) step.before.push_back(Before(x, y));
    dirty_ = {0, 0, 0, 0};
    undo_.push_back(std::move(step));
    if (undo_.size() > kUndoSteps) undo_.pop_front();
  }
  for (int tile : keptTiles_) keptTile_[static_cast<size_t>(tile)] = -1;
  keptTiles_.clear();
  std::vector<Color32>().swap(kept_);  // a whole page's worth after a big fill: not kept for the next
}

bool PaintCanvas::Fill(int x, int y, Color32 colour) {
  if (stroking_) EndStroke();
  const int w = picture_->width(), h = picture_->height();
  if (x < 0 || y < 0 || x >= w || y >= h || IsOutline(x, y)) return false;
  auto& px = picture_->pixels();
  const Color32 target = px[static_cast<size_t>(y) * w + x];
  if (target == colour) return false;
  // Scanline fill: a span at a time, seeds above and below; no recursion, so a whole page is safe.
  std::vector<std::pair<int, int>> seeds{{x, y}};
  auto fillable = [&](int cx, int cy) {
    size_t i = static_cast<size_t>(cy) * w + cx;
    return !outline_[i] && px[i] == target;
  };
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!fillable(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && fillable(l - 1, sy)) --l;
    while (r + 1 < w && fillable(r + 1, sy)) ++r;
    Keep(l, sy, r + 1, sy + 1);
    for (int i = l; i <= r; ++i) px[static_cast<size_t>(sy) * w + i] = colour;
    Grow(l, sy, r + 1, sy + 1);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inSpan = false;
      for (int i = l; i <= r; ++i) {
        bool f = fillable(i, ny);
        if (f && !inSpan) seeds.emplace_back(i, ny);
        inSpan = f;
      }
    }
  }
  Commit();
  Show();
  return true;
}

bool PaintCanvas::Clear() {
  if (stroking_) EndStroke();
  const int w = picture_->width(), h = picture_->height();
  auto& px = picture_->pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      if (outline_[i] || px[i] == paper_) continue;
      Keep(x, y, x + 1, y + 1);
      px[i] = paper_;
      Grow(x, y, x + 1, y + 1);  // the step keeps only the painted rectangle
    }
  if (dirty_.empty()) return false;
  Commit();
  Show();
  return true;
}

bool PaintCanvas::Undo() {
  if (stroking_) EndStroke();
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  const int w = picture_->width();
  auto& px = picture_->pixels();
  const int rw = step.rect.x1 - step.rect.x0;
  for (int y = step.rect.y0; y < step.rect.y1; ++y) {
    size_t row = static_cast<size_t>(y) * w + step.rect.x0;
    auto from = step.before.begin() + static_cast<size_t>(y - step.rect.y0) * rw;
    std::copy(from, from + rw, px.begin() + row);
  }
  picture_->Apply(step.rect);
  return true;
}

std::shared_ptr<Picture> PaintCanvas::MakeThumbnail() const { return ThumbnailOf(*picture_); }

std::shared_ptr<Picture> PaintCanvas::ThumbnailOf(const Picture& page) {
  // Box filter: each thumbnail pixel averages the page pixels that fall in it.
  const int w = page.width(), h = page.height();
  auto thumb = std::make_shared<Picture>(kThumbWidth, kThumbHeight, kWhitePaper);
  const auto& px = page.pixels();
  for (int ty = 0; ty < kThumbHeight; ++ty) {
    int y0 = ty * h / kThumbHeight, y1 = std::max(y0 + 1, (ty + 1) * h / kThumbHeight);
    for (int tx = 0; tx < kThumbWidth; ++tx) {
      int x0 = tx * w / kThumbWidth, x1 = std::max(x0 + 1, (tx + 1) * w / kThumbWidth);
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int y = y0; y < y1 && y < h; ++y)
        for (int x = x0; x < x1 && x < w; ++x) {
          Color32 c = px[static_cast<size_t>(y) * w + x];
          // See-through paper shows white in the icon.
          unsigned a = c.a, white = 255 * (255 - a);
          r += (c.r * a + white) / 255, g += (c.g * a + white) / 255, b += (c.b * a + white) / 255, ++n;
        }
      if (n) thumb->SetPixel(tx, ty, Color32{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                             static_cast<std::uint8_t>(b / n), 255});
    }
  }
  thumb->Apply();
  return thumb;
}

bool PaintCanvas::Save(const std::string& workPath, const std::string& thumbPath) const {
  std::string error;
  bool ok = true;
  if (!workPath.empty() && !PngCodec::Save(*picture_, workPath, &error)) {
    Log::Error("Could not save the drawing " + workPath + ": " + error);
    ok = false;
  }
  if (!thumbPath.empty() && !PngCodec::Save(*MakeThumbnail(), thumbPath, &error)) {
    Log::Error("Could not save the thumbnail " + thumbPath + ": " + error);
    ok = false;
  }
  return ok;
}

void PaintCanvas::SaveInBackground(const std::string& workPath, const std::string& thumbPath) const {
  auto page = std::make_shared<const Picture>(picture_->width(), picture_->height(), picture_->pixels());
  if (!workPath.empty())
    FileWriter::Write(workPath, "the drawing", [page](std::string& error) { return PngCodec::Encode(*page, &error); });
  if (!thumbPath.empty())
    FileWriter::Write(thumbPath, "the thumbnail",
                      [page](std::string& error) { return PngCodec::Encode(*ThumbnailOf(*page), &error); });
}

bool PaintCanvas::LoadWork(const std::string& workPath) {
  FileWriter::Flush();  // a write of this page may still be on its way
  if (workPath.empty() || !Files::Exists(workPath)) return false;
  std::string error;
  auto work = PngCodec::Load(workPath, &error);
  if (!work || work->width() != picture_->width() || work->height() != picture_->height()) {
    // The next save would write over it: the child's drawing is kept aside first.
    std::string why;
    std::string aside = Files::MoveAside(workPath, "damaged", &why);
    Log::Error("Starting the page afresh: " + workPath + (work ? " is of another size" : ": " + error) + "; " +
               (aside.empty() ? "it could not be moved aside (" + why + ")" : "kept it as " + aside));
    return false;
  }
  auto& px = picture_->pixels();
  const auto& from = work->pixels();
  // Work kept on white paper before the page had see-through paper has no see-through pixel: its
  // white is paper (there was no white crayon then). Later work keeps white paint as paint.
  const bool whitePaperWork = paper_.a != 255 && std::all_of(from.begin(), from.end(), [](Color32 c) { return c.a >= 128; });
  for (size_t i = 0; i < px.size(); ++i) {
    if (outline_[i]) continue;
    Color32 c = from[i];
    if (paper_.a == 255) {
      px[i] = Color32{c.r, c.g, c.b, 255};
    } else {
      bool paper = c.a < 128 || (whitePaperWork && c.r == 255 && c.g == 255 && c.b == 255);
      px[i] = paper ? paper_ : Color32{c.r, c.g, c.b, 255};
    }
  }
  undo_.clear();
  picture_->Apply();
  return true;
}

}  // namespace tunas
