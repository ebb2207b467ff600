// A click on its element shows or hides one object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class SetActiveOnClickController : public Component {
 public:
  enum class FlagSetActive { activeTrue = 0, activeFalse = 1 };

  static void Register(Registry& reg);

  Ref<GameObject> go;
  FlagSetActive flag = FlagSetActive::activeTrue;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tunas
