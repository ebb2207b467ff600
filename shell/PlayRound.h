// Marks a screen where a round is played (a quiz, a game, a flash card), so that a play-time limit
// reached in the middle lets the round finish: the round is over once any of `endedBy` (the game-over
// panel, the next-card button) has shown for `delay` seconds, time for the stars to be given and kept.
// A screen without one has no round to wait for.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;

class PlayRound : public Component {
 public:
  static void Register(Registry& reg);
  static PlayRound* Instance() { return instance_.get(); }

  std::vector<Ref<GameObject>> endedBy;
  float delay = 0;

  void Awake() override;
  void Update() override;
  bool over() const;

 private:
  bool Ended() const;
  float shownFor_ = 0;
  static inline Ref<PlayRound> instance_;
};

}  // namespace tunas
