// Maps the back key (Escape, which Android's back button produces) to one destination.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class BackButton : public Component {
 public:
  static void Register(Registry& reg);

  bool previousePage = false;    // back to the colouring menu last opened
  bool quitApplication = false;  // wins over previousePage
  std::string sceneNameToLoad;

  void Update() override;
};

}  // namespace tunas
