// The first scene's splash: waits `delay` seconds, then opens "home".
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class PreLoaderManager : public Component {
 public:
  static void Register(Registry& reg);

  float delay = 0;

  void Start() override;

 private:
  Routine IELoadHome();
};

}  // namespace tunas
