// Remembers which colouring menu the child opened last, so leaving a canvas goes back to it.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class SetColoringMenu : public Component {
 public:
  static void Register(Registry& reg);

  void Start() override;
  void SetMenuName(const std::string& name);
};

}  // namespace tunas
