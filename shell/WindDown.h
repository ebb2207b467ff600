// The end of today's play: a calm screen with the owl asleep. Its two ways out stand behind the
// grown-up check in the scene (through GatedAction): fifteen more minutes, or no limit for the rest of
// the day; either goes home.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class WindDown : public Component {
 public:
  static constexpr int kExtraMinutes = 15;
  static void Register(Registry& reg);

  void Start() override;
  void AddTime();
  void LiftToday();
};

}  // namespace tunas
