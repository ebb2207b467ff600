/*
 * The level and the three-star counts live in the preference store under keys built from gameName
 * and are read afresh on each call, so a newly taken level is what CurrentLevel returns next.
 * Update waits for the third star to show and has RecordThreeStars count it, once for this
 * component, since recorded_ is not reset here.
 */
#include "prompts/GameLevel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"
#include "platform/world/TextMesh.h"

namespace tunas {

int GameLevel::CurrentLevel() {
  auto* levels = Object::FindObjectOfType<GameLevel>(true);
  return levels ? levels->level() : 1;
}

int GameLevel::level() const {
  // A stored level is fitted to the game: 3 saved with maxLevel 2 reads as 2. The inner max keeps
  // the bounds in order, as std::clamp is undefined when the low one exceeds the high.
  return std::clamp(PreferenceStore::GetInt(kLevelKey + gameName, 1), 1, std::max(1, maxLevel));
}

int GameLevel::threeStars(int atLevel) const {
  return PreferenceStore::GetInt(kThreeStarsKey + gameName + " " + std::to_string(atLevel));
}

void GameLevel::Start() {
  if (gameName.empty()) Log::Error("GameLevel: no gameName on " + gameObject()->name);
  if (offerHarder) offerHarder->SetActive(false);
  // The way back down waits on the game-over panel, shown with it.
  if (offerEasier) offerEasier->SetActive(level() > 1);
  ShowLevel();
}

void GameLevel::Update() {
  if (recorded_ || !thirdStar || !thirdStar->activeInHierarchy()) return;
  RecordThreeStars();
}

void GameLevel::RecordThreeStars() {
  // Tested here as well as in Update, because the scene can also call this directly as an
  // operation.
  if (recorded_) return;
  recorded_ = true;
  const int now = level();
  // For a gameName of "Huruf" at level 2 the key is "Level Three Stars Huruf 2".
  PreferenceStore::SetInt(kThreeStarsKey + gameName + " " + std::to_string(now), threeStars(now) + 1);
  if (offerHarder && now < maxLevel) offerHarder->SetActive(true);
}

void GameLevel::TakeHarderLevel() {
  PreferenceStore::SetInt(kLevelKey + gameName, std::min(level() + 1, maxLevel));
  ShowLevel();
}

void GameLevel::TakeEasierLevel() {
  // Steps down from the fitted level, so a stored 5 with maxLevel 2 becomes 1, not 4.
  PreferenceStore::SetInt(kLevelKey + gameName, std::max(level() - 1, 1));
  ShowLevel();
}

void GameLevel::ShowLevel() {
  if (!levelLabel) return;
  const std::string text = "Tahap " + std::to_string(level());
  // The label may carry either kind of text component; whichever is present is updated.
  if (auto* label = levelLabel->GetComponent<Text>()) label->text = text;
  if (auto* mesh = levelLabel->GetComponent<TextMesh>()) mesh->text = text;
}

void GameLevel::Register(Registry& reg) {
  using G = GameLevel;
  reg.component<G>("GameLevel")
      .field<&G::gameName>("gameName")
      .field<&G::maxLevel>("maxLevel")
      .field<&G::thirdStar>("thirdStar")
      .field<&G::offerHarder>("offerHarder")
      .field<&G::offerEasier>("offerEasier")
      .field<&G::levelLabel>("levelLabel")
      .op<&G::RecordThreeStars>("RecordThreeStars")
      .op<&G::TakeHarderLevel>("TakeHarderLevel")
      .op<&G::TakeEasierLevel>("TakeEasierLevel");
}

}  // namespace tunas
