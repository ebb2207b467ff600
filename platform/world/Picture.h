// A picture held as RGBA pixels (row 0 at the top): decoded PNG files, painted colouring pages,
// thumbnails. Code that changes the pixels calls Apply(), which bumps `version` so that the
// backend uploads the picture again; drawing an unchanged picture uploads nothing. Told which
// rectangle changed, the backend uploads only that (a brush stroke changes a little of a page).
// Scene fields take it as `png:NAME`; files are decoded by the decoder the backend installs.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"

namespace tunas {

class Registry;

class Picture {
 public:
  // Pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    // The smallest area holding both.
    Area Joined(const Area& o) const {
      if (empty()) return o;
      if (o.empty()) return *this;
      return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
  };
  using Decoder = std::function<std::shared_ptr<Picture>(const std::string& path, std::string& error)>;

  Picture(int width, int height, Color32 fill = Color32{0, 0, 0, 0});
  Picture(int width, int height, std::vector<Color32> pixels);  // pixels.size() must be width * height
  Picture(const Picture& other);  // a picture of its own, with an id of its own
  Picture(Picture&& other) noexcept;  // the same picture, moved: it keeps its id
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // Told the id of each picture as it goes (on the thread that lets it go), so that a backend
  // frees at once what it made from it: nothing can draw that picture again.
  using GoneHook = void (*)(std::uint64_t id);
  static void SetGoneHook(GoneHook hook);

  // nullptr, with a log line, when no decoder is installed or the file is not a picture.
  static std::shared_ptr<Picture> Load(const std::string& path);
  static void SetDecoder(Decoder decoder);
  static void Register(Registry& reg);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  Color32 GetPixel(int x, int y) const;  // transparent outside the picture
  void SetPixel(int x, int y, Color32 c);  // ignored outside the picture; call Apply() after
  std::vector<Color32>& pixels() { return pixels_; }
  const std::vector<Color32>& pixels() const { return pixels_; }
  void Apply();  // any pixel may have changed
  void Apply(Area changed);  // only these
  // Where the pixels changed after `version` (the whole picture when that is too far back to tell,
  // or 0: never seen).
  Area ChangedSince(std::uint64_t version) const;

 private:
  int width_;
  int height_;
  std::vector<Color32> pixels_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  static constexpr std::size_t kChanges = 8;
  std::array<Area, kChanges> changes_{};  // by version, the last kChanges of them
};

}  // namespace tunas
