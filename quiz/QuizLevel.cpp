/*
 * Sets the quiz's number of answer cards from the child's level, held between 1 and the deck size;
 * without a quiz or a list it logs and leaves totalSetOfAnswer alone.
 */
#include "quiz/QuizLevel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "prompts/GameLevel.h"
#include "quiz/GameManagerSiapaSaya.h"

namespace tunas {

void QuizLevel::Awake() {
  auto* quiz = GetComponent<GameManagerSiapaSaya>();
  if (!quiz || answersPerLevel.empty()) {
    Log::Error("QuizLevel: needs a GameManagerSiapaSaya beside it and answersPerLevel");
    return;
  }
  const int last = static_cast<int>(answersPerLevel.size()) - 1;
  // With entries {3, 5}, level 1 reads 3 and level 4 reads 5.
  const int count = answersPerLevel[static_cast<size_t>(std::clamp(GameLevel::CurrentLevel() - 1, 0, last))];
  // The draw of distinct answers needs as many deck entries as cards.
  quiz->totalSetOfAnswer = std::clamp(count, 1, std::max(1, static_cast<int>(quiz->flashCard.size())));
}

void QuizLevel::Register(Registry& reg) {
  reg.component<QuizLevel>("QuizLevel").field<&QuizLevel::answersPerLevel>("answersPerLevel");
}

}  // namespace tunas
