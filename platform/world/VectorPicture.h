// A vector picture: the bytes of an SVG file and its natural size (from the root element's width
// and height, else its viewBox). The backend rasterises it at whatever pixel size it is drawn at.
// Scene fields take it as `pic:NAME` (the emoji set) or `art:NAME` (the project's own art).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/CacheSlot.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Registry;

class VectorPicture {
 public:
  // A picture that cannot be read or drawn (see SvgCheck) is logged once, with its name, and comes
  // back as a placeholder that plainly stands in for it.
  static std::shared_ptr<VectorPicture> Load(const std::string& path);
  static std::shared_ptr<VectorPicture> FromText(std::string svg, std::string label);
  static std::shared_ptr<VectorPicture> Placeholder(std::string label, Vector2 size);
  static void Register(Registry& reg);
  VectorPicture(const VectorPicture&) = delete;
  VectorPicture& operator=(const VectorPicture&) = delete;
  ~VectorPicture();

  // Told the id of each picture as it goes (on the thread that lets it go), so that a backend
  // frees at once the textures it rasterised from it: nothing can draw that picture again.
  using GoneHook = void (*)(std::uint64_t id);
  static void SetGoneHook(GoneHook hook);

  const std::string& label() const { return label_; }  // the file, for messages
  const std::string& bytes() const { return bytes_; }
  Vector2 naturalSize() const { return size_; }
  float aspect() const { return size_.y > 0 ? size_.x / size_.y : 1.f; }
  // Unique for the process: caches key on it, never on an address that may be reused.
  std::uint64_t id() const { return id_; }
  // The drawing backend's note of where it keeps this picture's texture at a raster size (drawing
  // is on one thread). A few notes, each for the sizes that fall to it: a picture that several
  // elements draw at their own sizes finds most of them without a look-up.
  CacheSlot& drawSlot(int w, int h) const {
    return drawSlots_[(static_cast<unsigned>(w) * 0x9E3779B1u ^ static_cast<unsigned>(h) * 0x85EBCA77u) >> 29];
  }

 private:
  VectorPicture(std::string bytes, std::string label, Vector2 size);
  std::string bytes_;
  std::string label_;
  Vector2 size_;
  std::uint64_t id_;
  mutable CacheSlot drawSlots_[8];
};

}  // namespace tunas
