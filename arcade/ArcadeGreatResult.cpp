/*
 * Waits for the timed game on the same object to end, then judges its result once against the
 * current level's threshold and never lowers the mark again.
 */
#include "arcade/ArcadeGreatResult.h"

#include <algorithm>

#include "arcade/TimedArcadeGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "prompts/GameLevel.h"

namespace tunas {

void ArcadeGreatResult::Start() {
  if (mark) mark->SetActive(false);
  game_ = GetComponent<TimedArcadeGame>();
  if (!game_) Log::Error("ArcadeGreatResult: no timed arcade game on " + gameObject()->name);
}

void ArcadeGreatResult::Update() {
  if (judged_) return;
  if (!game_) game_ = GetComponent<TimedArcadeGame>();
  TimedArcadeGame* game = game_.get();
  if (!game || !game->flagGameOver || greatAt.empty()) return;
  judged_ = true;
  // Levels count from 1 and are held inside the list: with two thresholds, level 5 gives entry 1,
  // the last one, and level 0 gives entry 0. The empty list must have returned above, since clamp
  // needs an upper bound of at least 0.
  const size_t at = static_cast<size_t>(std::clamp(GameLevel::CurrentLevel() - 1, 0, static_cast<int>(greatAt.size()) - 1));
  if (game->result() >= greatAt[at] && mark) mark->SetActive(true);
}

void ArcadeGreatResult::Register(Registry& reg) {
  reg.component<ArcadeGreatResult>("ArcadeGreatResult")
      .field<&ArcadeGreatResult::greatAt>("greatAt")
      .field<&ArcadeGreatResult::mark>("mark");
}

}  // namespace tunas
