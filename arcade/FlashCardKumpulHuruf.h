// A letter card of the collecting game: it scrolls left with the game's speed until it touches the
// player, then hands its letter to the game. A card that scrolls past the player into the loop-back
// area comes in again from the spawn point, so a missed letter never leaves the child stuck.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class FlashCardKumpulHuruf : public Component {
 public:
  static void Register(Registry& reg);

  std::string letter;
  int childIndex = 0;
  bool flag = true;

  void LateUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tunas
