/*
 * Splits an SVG into horizontal strips that can be rasterised separately and stacked. The
 * constructor reads the root tag and fixes the rows where each band starts; Rasterise then swaps
 * that tag for one whose viewBox covers a single band and hands the text to SDL_image. If the root
 * does not qualify or the picture is too small, starts_ keeps its initial two zeros, which makes
 * count() 1 and sends Rasterise down the whole-picture path.
 */
#include "platform/sdl/VectorBands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace tunas {
namespace {

constexpr int kPixelsPerBand = 256 * 1024;  // below about this, a band's own parsing outweighs the gain
constexpr int kMinRows = 64;
constexpr int kMaxBands = 8;

// The value of attribute `name` in a start tag, or nothing.
std::optional<std::string> Attribute(const std::string& tag, const char* name) {
  const std::size_t n = std::strlen(name);
  // A match counts only after white space and before an equals sign, so looking for "width" passes
  // over "stroke-width". An unquoted or unclosed value gives nothing.
  for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t eq = tag.find_first_not_of(" \t\r\n", at + n);
    if (eq == std::string::npos || tag[eq] != '=') continue;
    std::size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string::npos || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
    std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string::npos) return std::nullopt;
    return tag.substr(open + 1, close - open - 1);
  }
  return std::nullopt;
}

// A length in pixels: a plain number, or one in px.
std::optional<double> Pixels(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(text->c_str(), &end);
  std::string rest = end;
  rest.erase(std::remove_if(rest.begin(), rest.end(), [](unsigned char c) { return std::isspace(c); }), rest.end());
  if (end == text->c_str() || !(v > 0) || !std::isfinite(v) || !(rest.empty() || rest == "px")) return std::nullopt;
  return v;
}

// The stream reads the caller's bytes in place and is closed here, as SDL_image leaves it open.
// The caller owns the surface.
SDL_Surface* Whole(const char* data, std::size_t size, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

}  // namespace

// Keeps a reference to svg, not a copy, so the string must outlive this object. Each early return
// leaves a valid picture of one band.
VectorBands::VectorBands(const std::string& svg, int width, int height) : svg_(svg), width_(width), height_(height) {
  std::size_t begin = svg.find("<svg");
  std::size_t end = begin == std::string::npos ? begin : svg.find('>', begin);
  if (end == std::string::npos) return;
  const std::string tag = svg.substr(begin, end - begin);
  auto w = Pixels(Attribute(tag, "width")), h = Pixels(Attribute(tag, "height"));
  auto box = Attribute(tag, "viewBox");
  double vx, vy, vw, vh;
  if (!w || !h || !box || Attribute(tag, "preserveAspectRatio") ||
      std::sscanf(box->c_str(), "%lf %lf %lf %lf", &vx, &vy, &vw, &vh) != 4 || !(vw > 0) || !(vh > 0) ||
      std::fabs(*w / vw - *h / vh) > 1e-6 * (*w / vw))
    return;
  // The whole picture's size and scale, as SDL_image works them out.
  const float fw = static_cast<float>(*w), fh = static_cast<float>(*h);
  const float scale = std::min(static_cast<float>(width) / fw, static_cast<float>(height) / fh);
  const int pw = static_cast<int>(std::ceil(fw * scale)), ph = static_cast<int>(std::ceil(fh * scale));
  // The smallest of three limits wins: 1920 x 1080 gives min(8, 2073600 / 262144 = 7, 1080 / 64 =
  // 16), so 7 bands.
  const int bands = std::min({kMaxBands, pw * ph / kPixelsPerBand, ph / kMinRows});
  if (bands < 2) return;
  pixelWidth_ = pw;
  rootBegin_ = begin;
  rootEnd_ = end + 1;
  viewX_ = vx;
  viewY_ = vy;
  // Output pixels per viewBox unit: a width of 960 over a viewBox 480 wide, drawn at scale 2,
  // gives 4.
  pixelsPerUnit_ = *w / vw * static_cast<double>(scale);
  starts_.clear();
  // Multiplying before dividing spreads the remainder: 1080 rows in 7 bands start at 0, 154, 308,
  // 462, 617, 771 and 925, and the last entry is exactly 1080.
  for (int i = 0; i <= bands; ++i) starts_.push_back(ph * i / bands);
}

// Changes no member, so threads can share the object. The band must be in 0 to count() - 1, and
// the caller frees the surface.
SDL_Surface* VectorBands::Rasterise(int band) const {
  if (count() == 1) return Whole(svg_.data(), svg_.size(), width_, height_);
  const int rows = starts_[band + 1] - starts_[band];
  const double k = pixelsPerUnit_;
  char root[320];
  // At 4 pixels per unit, a band starting at row 154 moves the viewBox down by 38.5 units.
  std::snprintf(root, sizeof root,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" "
                "preserveAspectRatio=\"none\">",
                pixelWidth_, rows, viewX_, viewY_ + starts_[band] / k, pixelWidth_ / k, rows / k);
  std::string cropped;
  cropped.reserve(svg_.size() + sizeof root);
  cropped.append(svg_, 0, rootBegin_).append(root).append(svg_, rootEnd_, std::string::npos);
  SDL_Surface* s = Whole(cropped.data(), cropped.size(), pixelWidth_, rows);
  // A band of another size would not line up with its neighbours, so it counts as a failure.
  if (s && (s->w != pixelWidth_ || s->h != rows)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::pair<int, int> VectorBands::WholeSize(const SDL_Surface& band) const {
  if (count() == 1) return {band.w, band.h};
  return {pixelWidth_, starts_.back()};
}

}  // namespace tunas
