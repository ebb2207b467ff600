// Marks a screen where a round is played (a quiz, a game, a flash card), so that a play-time limit
// reached in the middle lets the round finish: the round is over once any of `endedBy` shows (the
// game-over panel, the next-card button). A screen without one has no round to wait for.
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

  void Awake() override;
  bool over() const;

 private:
  static inline Ref<PlayRound> instance_;
};

}  // namespace tunas
