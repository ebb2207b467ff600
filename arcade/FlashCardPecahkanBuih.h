// A balloon of the balloon-popping game: drifts left every frame and, when pressed, scores as a
// wanted or an unwanted kind, with a floating word and an effect where it was.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class FlashCardPecahkanBuih : public Component {
 public:
  enum class BelonType { normal = 0, frenzy = 1 };

  static void Register(Registry& reg);

  BelonType belonType = BelonType::normal;
  int id = 0;
  bool status = false;
  float movespeed = 0.01f;  // world units per 60th of a second

  void Update() override;
  void OnMouseDown() override;
};

}  // namespace tunas
