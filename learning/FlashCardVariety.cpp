/*
 * Counts a visit, then goes through the GameManager's deck and swaps in another word on the cards
 * whose turn it is. It edits the deck in place, so it has to run before a card is built from it.
 */
#include "learning/FlashCardVariety.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

// With two other words, visits 0 to 5 give 0, 1, 0, 2, 0, 1: even visits keep the card's own word
// and odd ones go round the others.
int FlashCardVariety::WordForVisit(int visit, int others) {
  if (others <= 0 || visit <= 0 || visit % 2 == 0) return 0;
  return 1 + (visit / 2) % others;
}

void FlashCardVariety::Awake() {
  auto* manager = GetComponent<GameManager>();
  if (!manager) {
    Log::Error("FlashCardVariety: no GameManager on " + gameObject()->name);
    return;
  }
  const std::string key = kVisitsKey + visitName;
  // The count from before this visit is used, so the first visit is 0; a negative stored value is
  // treated as 0.
  const int visit = std::max(0, PreferenceStore::GetInt(key));
  PreferenceStore::SetInt(key, visit + 1);
  for (GameManager::FlashCard& card : manager->flashCard) {
    std::vector<const Variant*> others;
    for (const Variant& v : variants)
      if (v.alphabet == card.alphabet) others.push_back(&v);
    int pick = WordForVisit(visit, static_cast<int>(others.size()));
    if (pick == 0) continue;
    const Variant& v = *others[static_cast<size_t>(pick - 1)];
    card.picture = v.picture;
    card.words = {v.word};
    card.goAnimation = {};  // a card's character acts out its own word only
  }
}

void FlashCardVariety::Register(Registry& reg) {
  using F = FlashCardVariety;
  reg.record<Variant>("FlashCardVariety.Variant")
      .field<&Variant::alphabet>("alphabet")
      .field<&Variant::picture>("picture")
      .field<&Variant::word>("word");
  reg.component<F>("FlashCardVariety").field<&F::visitName>("visitName").field<&F::variants>("variants");
}

}  // namespace tunas
