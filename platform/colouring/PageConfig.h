// One page of a colouring or writing book: its name, whether it is a blank page (free drawing or a
// letter to trace on white) or an outline to colour, and where the canvas keeps a thumbnail of the
// child's work on it.
#pragma once
#include <string>

namespace tunas {

struct PageConfig {
  std::string name;
  bool blank = false;
  std::string thumbnailPath;
};

}  // namespace tunas
