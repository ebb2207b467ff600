// A component whose look carries one colour (a picture's tint, a text's colour), so that tweens and
// effects can fade and tint it without knowing what draws it.
#pragma once
#include "platform/core/Color32.h"

namespace tunas {

class Colored {
 public:
  virtual ~Colored() = default;
  virtual Color32 GetColor() const = 0;
  virtual void SetColor(Color32 color) = 0;
};

}  // namespace tunas
