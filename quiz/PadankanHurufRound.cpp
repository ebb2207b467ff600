/*
 * Deals one round of the letter-matching game in Awake. The level and the shortest of the three
 * object lists decide how many letters are asked for, and the draw decides how many columns are
 * filled. One pass over the slots then hides the unused items and fills the rest. A place and its
 * letter get the same id from the column number, while a shuffled tray order alone decides where
 * the letter lies.
 */
#include "quiz/PadankanHurufRound.h"

#include <algorithm>
#include <numeric>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "prompts/ContentBag.h"
#include "prompts/GameLevel.h"
#include "quiz/MatchingItem.h"

namespace tunas {
namespace {

// Level 1 reads entry 0, and levels outside the list take its nearest end: with {4, 6}, level 2
// and level 5 both give 6. The empty list must return first, since the clamp would otherwise get
// an upper bound of -1.
template <class T>
T LevelValue(const std::vector<T>& perLevel, int level, T fallback) {
  if (perLevel.empty()) return fallback;
  return perLevel[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(perLevel.size()) - 1))];
}

void SetText(GameObject* holder, size_t child, const std::string& text) {
  if (GameObject* label = GameObject::ChildOf(holder, child))
    if (auto* mesh = label->GetComponent<TextMesh>()) mesh->text = text;
}

}  // namespace

void PadankanHurufRound::Awake() {
  const int level = GameLevel::CurrentLevel();
  const size_t slots = std::min({pictures.size(), places.size(), letters.size()});
  int count = std::min(LevelValue(countPerLevel, level, 4), static_cast<int>(slots));
  drawn_ = ContentBag::Draw(bagName, static_cast<int>(flashCard.size()), count);
  // The size of the draw counts from here on, because the loop below reads drawn_[i] for every
  // used column.
  count = static_cast<int>(drawn_.size());
  if (count == 0) {
    Log::Error("PadankanHurufRound: no letters to match (flashCard, pictures, places, letters)");
    return;
  }
  // The tray in another order than the pictures, so no letter starts under its own place.
  std::vector<int> tray(static_cast<size_t>(count));
  std::iota(tray.begin(), tray.end(), 0);
  // True while some letter still lies in the column of its own picture.
  auto anyHome = [&tray] {
    for (size_t i = 0; i < tray.size(); ++i)
      if (tray[i] == static_cast<int>(i)) return true;
    return false;
  };
  // A single letter has no other order, so without this test the loop would never end. With four
  // letters, 9 of the 24 orders pass.
  if (count > 1)
    do Random::Shuffle(tray);
    while (anyHome());

  const float scale = LevelValue(scalePerLevel, level, 1.f);
  // Four columns over a width of 10.8 stand 3.6 apart, at -5.4, -1.8, 1.8 and 5.4. A lone column
  // would divide by zero, so its step is 0 and the half width added below centres it.
  const float step = count > 1 ? width / static_cast<float>(count - 1) : 0.f;
  for (size_t i = 0; i < slots; ++i) {
    const bool used = static_cast<int>(i) < count;
    for (auto* list : {&pictures, &places, &letters})
      if (GameObject* item = (*list)[i].get()) item->SetActive(used);
    if (!used) continue;
    const GameManager::FlashCard& card = flashCard[static_cast<size_t>(drawn_[i])];
    const float x = -width * 0.5f + step * static_cast<float>(i) + (count == 1 ? width * 0.5f : 0.f);
    // With a tray of {2, 0, 3, 1}, letter 0 goes to column 2, at x = 1.8.
    const float trayX = -width * 0.5f + step * static_cast<float>(tray[i]) + (count == 1 ? width * 0.5f : 0.f);
    // Starts at 1, so no dealt item shares the default id 0.
    const int id = static_cast<int>(i) + 1;

    GameObject* pictureCard = pictures[i].get();
    Place(pictureCard, x, pictureY, scale);
    if (GameObject* child = GameObject::ChildOf(pictureCard, 0))
      if (auto* sprite = child->GetComponent<SpriteRenderer>()) sprite->sprite = card.picture;
    SetText(pictureCard, 1, card.words.empty() ? std::string() : card.words.front().word);

    GameObject* place = places[i].get();
    Place(place, x, placeY, scale);
    if (auto* item = place ? place->GetComponent<MatchingItem>() : nullptr) {
      item->id = id;
      item->label = card.alphabet;
    }

    GameObject* letter = letters[i].get();
    Place(letter, trayX, letterY, scale * 0.85f);
    if (auto* item = letter ? letter->GetComponent<MatchingItem>() : nullptr) {
      item->id = id;
      item->label = card.alphabet;
      item->dragAudioClip = card.audioAlphabet;
    }
    if (auto* sprite = letter ? letter->GetComponent<SpriteRenderer>() : nullptr) sprite->color = card.color;
    SetText(letter, 0, card.alphabet);
  }
}

// Keeps the item's own z, so moving it across the screen does not change its depth.
void PadankanHurufRound::Place(GameObject* item, float x, float y, float scale) {
  if (!item) return;
  Transform& t = item->transform();
  t.localPosition = {x, y, t.localPosition.z};
  t.localScale = {scale, scale, 1};
}

void PadankanHurufRound::Register(Registry& reg) {
  using P = PadankanHurufRound;
  reg.component<P>("PadankanHurufRound")
      .field<&P::flashCard>("flashCard")
      .field<&P::pictures>("pictures")
      .field<&P::places>("places")
      .field<&P::letters>("letters")
      .field<&P::countPerLevel>("countPerLevel")
      .field<&P::width>("width")
      .field<&P::scalePerLevel>("scalePerLevel")
      .field<&P::pictureY>("pictureY")
      .field<&P::placeY>("placeY")
      .field<&P::letterY>("letterY")
      .field<&P::bagName>("bagName");
}

}  // namespace tunas
