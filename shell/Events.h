// Fixed destinations for interface events that pass their sender (which is ignored).
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class Events : public Component {
 public:
  static void Register(Registry& reg);

  void LoadPicturesWorld(GameObject* ob);
  void LoadWordsWorld(GameObject* ob);
  void LoadHome(GameObject* ob);
  void QuitApplication(GameObject* ob);
};

}  // namespace tunas
