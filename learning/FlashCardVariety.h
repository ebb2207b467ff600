// More words for the flash cards, shown in turn on later visits: each visit of the scene is
// counted (under "Visits " + visitName), and every other visit a card shows one of its other words
// (picture, word, syllables, voices) in place of its own, one after another. The card's own word
// comes on the first visit and on every second one after, so it stays the most familiar.
// Changes the scene's GameManager deck before the first card is built.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "learning/GameManager.h"
#include "platform/core/Component.h"

namespace tunas {

class Registry;
class VectorPicture;

class FlashCardVariety : public Component {
 public:
  static constexpr const char* kVisitsKey = "Visits ";
  struct Variant {
    std::string alphabet;  // the card it belongs to
    std::shared_ptr<VectorPicture> picture;
    GameManager::Word word;
  };
  static void Register(Registry& reg);
  // Which of a card's words a visit shows: 0 its own, 1..others one of the others.
  static int WordForVisit(int visit, int others);

  std::string visitName;
  std::vector<Variant> variants;

  void Awake() override;
};

}  // namespace tunas
