/*
 * A click gives the LineConfig this button's brush and stores the brush's name under the name of
 * the LineConfig's object, which is the name the next click reads back.
 */
#include "colouring/ToolsBrushBucketSwitch.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ToolsBrushBucketSwitch::OnPointerClick(PointerEventData&) {
  if (!LineConfig) return;
  const std::string key = LineConfig->gameObject()->name;
  std::string stored = PreferenceStore::GetString(key);
  // Tested before anything is written, so a refused click leaves the brush, the stored name and
  // the toggle as they were.
  if (stored == Brush::kBucket || stored == Brush::kInk) return;
  LineConfig->brush = brush;
  PreferenceStore::SetString(key, brush.name);
  PreferenceStore::Save();
  if (toggle) toggle->SetIsOn(true);
}

void ToolsBrushBucketSwitch::Register(Registry& reg) {
  reg.component<ToolsBrushBucketSwitch>("ToolsBrushBucketSwitch")
      .field<&ToolsBrushBucketSwitch::LineConfig>("LineConfig")
      .field<&ToolsBrushBucketSwitch::brush>("brush")
      .field<&ToolsBrushBucketSwitch::toggle>("toggle");
}

}  // namespace tunas
