// The fish game's player: tells the game what it touched, by the item's tag, and marks the catch
// with a floating word and an effect where the item was.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class TangkapIkan : public Component {
 public:
  static void Register(Registry& reg);

  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  // Items caught and not yet gone: one touching with two colliders in a step is caught once, and
  // one a clean-up zone marked destroyed in the same step is still caught.
  std::vector<Ref<GameObject>> caught_;
};

}  // namespace tunas
