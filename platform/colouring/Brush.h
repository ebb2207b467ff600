// A painting tool of the canvas, known by its name: "Bucket Tool" fills a shape, "Eraser Tool"
// paints the page's own paper back, "Ink Tool" and the other brushes paint round strokes.
#pragma once
#include <string>

namespace tunas {

struct Brush {
  static constexpr const char* kBucket = "Bucket Tool";
  static constexpr const char* kInk = "Ink Tool";
  static constexpr const char* kEraser = "Eraser Tool";

  std::string name = kInk;
  bool isBucket() const { return name == kBucket; }
  bool isEraser() const { return name == kEraser; }
};

}  // namespace tunas
