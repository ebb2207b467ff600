// The fish game's player: tells the game what it touched, by the item's tag, and marks the catch
// with a floating word and an effect where the item was.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class TangkapIkan : public Component {
 public:
  static void Register(Registry& reg);

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tunas
