// A tool button that switches the canvas to its brush, unless the bucket or the ink was chosen
// last (their own buttons own that choice).
#pragma once
#include "platform/colouring/Brush.h"
#include "platform/colouring/LineConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Toggle.h"

namespace tunas {

class Registry;

class ToolsBrushBucketSwitch : public Component {
 public:
  static void Register(Registry& reg);

  Ref<tunas::LineConfig> LineConfig;
  Brush brush;
  Ref<Toggle> toggle;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tunas
