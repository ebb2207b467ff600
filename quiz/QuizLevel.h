// A quiz's harder level: more answer cards to choose from. In Awake, before the first question,
// it gives the scene's GameManagerSiapaSaya the answer count of the child's level (GameLevel).
#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class QuizLevel : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<int> answersPerLevel;  // entry 0 for level 1; the last one serves any higher level

  void Awake() override;
};

}  // namespace tunas
