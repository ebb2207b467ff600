// A game's level, chosen by the child: it remembers how the child did (how many three-star
// results at each level) and, after a three-star result, shows the offer of the next level on the
// game-over panel. Taking it is the child's choice: the level changes only through TakeHarderLevel
// or TakeEasierLevel, never by itself. What a level changes (answer counts, word lists, drift
// speeds) is read by the game's own content components through CurrentLevel().
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class GameLevel : public Component {
 public:
  static constexpr const char* kLevelKey = "Level ";                  // + gameName: 1, 2, ...
  static constexpr const char* kThreeStarsKey = "Level Three Stars ";  // + gameName + " " + level
  static void Register(Registry& reg);
  // The level of the scene's GameLevel; 1 in a scene without one.
  static int CurrentLevel();

  std::string gameName;
  int maxLevel = 2;
  Ref<GameObject> thirdStar;   // the game-over panel's third star: shown means a three-star result
  Ref<GameObject> offerHarder; // shown after a three-star result below the top level
  Ref<GameObject> offerEasier; // shown with the game-over panel above the first level
  Ref<GameObject> levelLabel;  // a text showing "Tahap N", if set

  int level() const;
  int threeStars(int atLevel) const;

  void Start() override;
  void Update() override;
  // A three-star result at the current level: counted, and the harder level offered.
  void RecordThreeStars();
  void TakeHarderLevel();
  void TakeEasierLevel();

 private:
  void ShowLevel();
  bool recorded_ = false;
};

}  // namespace tunas
