// The collectable star of the collecting game: it scrolls left with the game's speed, is caught by
// the player (one star added at once) and jumps back to its start when it reaches the loop-back
// area.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class StarToCollect : public Component {
 public:
  static void Register(Registry& reg);

  bool flag = true;

  void LateUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tunas
