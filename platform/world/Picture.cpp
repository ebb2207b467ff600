/*
 * Keeps pixels in memory under an id and a version, so code that holds something made from them
 * can ask which area has changed since. SetPixel edits alone leave the version as it was; Apply
 * must follow to record them. Loading goes through a decoder that has to be installed first.
 */
#include "platform/world/Picture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace tunas {
namespace {
std::uint64_t NextId() {
  // Counting starts at 1, leaving 0 to mark a picture that has been moved from.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
std::atomic<Picture::GoneHook> goneHook{nullptr};
Picture::Decoder& InstalledDecoder() {
  static Picture::Decoder decoder;
  return decoder;
}
}  // namespace

Picture::Picture(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill), id_(NextId()) {}

Picture::Picture(int width, int height, std::vector<Color32> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)), id_(NextId()) {
  // A short list is padded and a long one cut, so the indexing in GetPixel and SetPixel stays in
  // bounds.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

Picture::Picture(const Picture& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), id_(NextId()) {}

// The id travels with the pixels and the source is left empty with id 0, so the gone hook runs
// once for that id, not twice.
Picture::Picture(Picture&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)), id_(std::exchange(other.id_, 0)), version_(other.version_),
      changes_(other.changes_) {
  other.pixels_.clear();
}

Picture::~Picture() {
  if (GoneHook hook = goneHook.load(); hook && id_) hook(id_);
}

void Picture::SetGoneHook(GoneHook hook) { goneHook = hook; }

std::shared_ptr<Picture> Picture::Load(const std::string& path) {
  if (!InstalledDecoder()) {
    Log::Error("Picture: cannot decode " + path + ": no picture decoder is installed");
    return nullptr;
  }
  std::string error;
  auto picture = InstalledDecoder()(path, error);
  if (!picture) Log::Error("Picture: cannot decode " + path + ": " + error);
  return picture;
}

void Picture::SetDecoder(Decoder decoder) { InstalledDecoder() = std::move(decoder); }

Color32 Picture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32{0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Picture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Picture::Apply() { Apply(Area{0, 0, width_, height_}); }

void Picture::Apply(Area changed) {
  ++version_;
  changes_[version_ % kChanges] = Area{std::max(0, changed.x0), std::max(0, changed.y0), std::min(width_, changed.x1),
                                       std::min(height_, changed.y1)};
}

Picture::Area Picture::ChangedSince(std::uint64_t version) const {
  if (version >= version_) return {};
  // Areas sit in a ring, so one more than kChanges versions back is already overwritten and the
  // whole picture is given instead. If kChanges were 4, at version 10 the ring would hold 7 to 10:
  // asking since 6 joins those four, since 5 gets everything.
  if (version == 0 || version_ - version > kChanges) return Area{0, 0, width_, height_};
  Area all;
  for (std::uint64_t v = version + 1; v <= version_; ++v) all = all.Joined(changes_[v % kChanges]);
  return all;
}

void Picture::Register(Registry& reg) { reg.asset<Picture>("Picture", {"png"}, &Picture::Load); }

}  // namespace tunas
