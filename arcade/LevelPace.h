// How fast an arcade item moves at the game's level (GameLevel::CurrentLevel): `faster[level - 1]`
// times its drift (a balloon's or a clock's movespeed) and its fall (the Tween `tween` on the same
// object, run that much quicker). Listed after the components it speeds up, so that they are awake
// when it acts.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class LevelPace : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<float> faster{1};
  std::string tween;  // the id of the Tween that carries the item; empty for none

  // The factor for the current level: the last entry beyond the list, 1 for a bad entry.
  float Factor() const;
  void Awake() override;
};

}  // namespace tunas
