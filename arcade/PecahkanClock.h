// A clock of the balloon-popping game: drifts left like the balloons; pressed, it adds time (the
// big one also ends the frenzy); reaching the "Reset" area it just goes, the big one still ending
// the frenzy so play never stays stopped.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class PecahkanClock : public Component {
 public:
  enum class Clock { small = 0, big = 1 };

  static void Register(Registry& reg);

  Clock clock = Clock::small;
  int timeAdded = 5;
  float movespeed = 0.01f;  // world units per 60th of a second

  void Update() override;
  void OnMouseDown() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  bool escaped_ = false;  // a second "Reset" contact in the same step ends nothing more
};

}  // namespace tunas
