// A painting tool of the canvas, known by its name: "Bucket Tool" fills a shape, "Ink Tool" and
// the other brushes paint round strokes.
#pragma once
#include <string>

namespace tunas {

struct Brush {
  static constexpr const char* kBucket = "Bucket Tool";
  static constexpr const char* kInk = "Ink Tool";

  std::string name = kInk;
  bool isBucket() const { return name == kBucket; }
};

}  // namespace tunas
