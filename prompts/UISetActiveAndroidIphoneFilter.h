// Per-platform objects, set every frame: on an iPhone or iPad the iOS lists, everywhere else the Android
// lists (the desktop build plays as the Android one does).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class UISetActiveAndroidIphoneFilter : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<Ref<GameObject>> goIOSSetTrue;
  std::vector<Ref<GameObject>> goIOSSetFalse;
  std::vector<Ref<GameObject>> goAndroidSetTrue;
  std::vector<Ref<GameObject>> goAndroidSetFalse;

  void Update() override;
};

}  // namespace tunas
