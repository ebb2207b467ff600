// A big vector picture rasterised in horizontal bands, so that several threads share one picture
// (a full-screen background is most of a scene's rasterising). Each band is the same SVG with its
// root's viewBox cropped to the band's rows, drawn at the scale the whole picture is drawn at, so
// the bands put together are the whole picture (within a level of antialiasing at a few edge
// pixels). How a picture is split depends only on its size, so a picture rasterised ahead on many
// threads and one rasterised as it is drawn come out the same. Pictures that are small, or whose
// root is not plain (a width and height in pixels and a viewBox of the same shape), are one band:
// rasterised whole, as SDL_image sizes them (the largest that fits w x h, its shape kept).
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace tunas {

class VectorBands {
 public:
  VectorBands(const std::string& svg, int width, int height);

  int count() const { return static_cast<int>(starts_.size()) - 1; }
  // One band, on any thread; null when it cannot be made.
  SDL_Surface* Rasterise(int band) const;
  // Where a band's rows start in the whole picture, and the whole picture's size given one of its
  // bands as rasterised (a picture of one band is that band, as SDL_image sized it).
  int Top(int band) const { return starts_[band]; }
  std::pair<int, int> WholeSize(const SDL_Surface& band) const;

 private:
  const std::string& svg_;
  int width_, height_;  // as asked
  int pixelWidth_ = 0;  // of the whole picture, when banded
  std::size_t rootBegin_ = 0, rootEnd_ = 0;  // the root element's start tag
  double viewX_ = 0, viewY_ = 0, pixelsPerUnit_ = 1;
  std::vector<int> starts_{0, 0};  // each band's first row, then the picture's height
};

}  // namespace tunas
