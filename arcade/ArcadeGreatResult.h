// A great result in a timed arcade game, by the game's level: once the game beside it is over, a
// result of at least `greatAt[level - 1]` (points, fish) shows `mark` on the game-over panel, which
// the scene's GameLevel counts as a three-star result and answers with the offer of the harder
// level. The game gives no stars of its own; this is how a child's good game is known.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class Registry;
class TimedArcadeGame;

class ArcadeGreatResult : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<int> greatAt;
  Ref<GameObject> mark;

  void Start() override;
  void Update() override;

 private:
  bool judged_ = false;
  Ref<TimedArcadeGame> game_;  // found at Start: a search of the object's components every frame costs a cast each
};

}  // namespace tunas
