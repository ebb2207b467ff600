/*
 * A click writes size into the LineConfig this component refers to, replacing the scale set
 * before, and logs the new value. A missing LineConfig is reported once in Awake, and clicks then
 * do nothing.
 */
#include "colouring/ChangeScaleOnClickController.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void ChangeScaleOnClickController::Awake() {
  if (!LineConfig) Log::Error("LineConfig must be provided (" + name() + ")");
}

void ChangeScaleOnClickController::OnPointerClick(PointerEventData&) {
  if (!LineConfig) return;
  LineConfig->scale = size;
  std::ostringstream line;
  line << "Scale size = " << size;  // shortest form: 0.5, 2
  Log::Info(line.str());
}

void ChangeScaleOnClickController::Register(Registry& reg) {
  reg.component<ChangeScaleOnClickController>("ChangeScaleOnClickController")
      .field<&ChangeScaleOnClickController::LineConfig>("LineConfig")
      .field<&ChangeScaleOnClickController::size>("size");
}

}  // namespace tunas
