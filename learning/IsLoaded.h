// Ends a flash card's presentation: unlocks the scene's navigation. Scene content calls it once
// per card, after the word has appeared.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class IsLoaded : public Component {
 public:
  static void Register(Registry& reg);
  void IsLoadedFinish();
};

}  // namespace tunas
