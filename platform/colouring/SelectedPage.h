// The page the canvas scene opens when it loads: process-wide, set by a page icon, cleared
// ("no page") by openers that leave the books.
#pragma once
#include <memory>

#include "platform/colouring/PageConfig.h"

namespace tunas {

class SelectedPage {
 public:
  static void Set(std::shared_ptr<const PageConfig> page);
  static void Clear();
  static const std::shared_ptr<const PageConfig>& Get();  // nullptr: no page
};

}  // namespace tunas
