// The canvas's current tool, shared by the tool buttons and the canvas: the brush, the line scale
// (the brush radius in page pixels is kBaseRadius times the scale) and the paint colour.
#pragma once
#include <string>

#include "platform/colouring/Brush.h"
#include "platform/core/Color32.h"
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class LineConfig : public Component {
 public:
  static constexpr float kBaseRadius = 12.f;
  static void Register(Registry& reg);

  Brush brush;
  float scale = 1.f;
  Color32 colour{230, 57, 70, 255};

  float radius() const { return kBaseRadius * (scale > 0 ? scale : 1.f); }
  // The kit's tool buttons: the brush by name, kept in the store under this object's name.
  void SelectBrush(const std::string& name);
};

}  // namespace tunas
