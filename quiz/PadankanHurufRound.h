// Sets up one round of the matching game before it starts: draws four letters (six at level 2)
// from the letter deck without repeats until every letter has come (ContentBag), puts each
// letter's picture and word on a card with its empty place beneath, and the letters in the tray
// in another order. Items beyond the round's count are hidden, so the matching game
// (DragDropMatchingItem) finds only the round's items and ends when they are home.
#pragma once
#include <string>
#include <vector>

#include "learning/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class PadankanHurufRound : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<GameManager::FlashCard> flashCard;  // the letter deck
  std::vector<Ref<GameObject>> pictures;  // child 0 a picture renderer, child 1 the word's text mesh
  std::vector<Ref<GameObject>> places;    // destinations, paired with `pictures` by position
  std::vector<Ref<GameObject>> letters;   // sources; child 0 the letter's text mesh
  std::vector<int> countPerLevel{4, 6};
  float width = 10.8f;                    // from the first column to the last
  std::vector<float> scalePerLevel{1.f, 0.8f};
  float pictureY = 1.75f, placeY = -0.75f, letterY = -3.3f;
  std::string bagName = "padankan huruf";

  // The deck entries of this round, in the order of the pictures.
  const std::vector<int>& drawn() const { return drawn_; }

  void Awake() override;

 private:
  void Place(GameObject* item, float x, float y, float scale);
  std::vector<int> drawn_;
};

}  // namespace tunas
