#include "rewards/StarManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace tunas {

// The total is loaded as soon as the manager exists, not at its Start: an award made between the two
// would otherwise start from 0 and overwrite the stored stars.
void StarManager::Awake() {
  instance_ = this;
  UpdateTotalStar();
}

void StarManager::Update() {
  if (Text* label = textStar.get()) label->SetText(std::to_string(totalStar));
}

void StarManager::IncreaseStar(int num) { SetTotal(std::int64_t{totalStar} + num); }

void StarManager::DecreaseStar(int num) { SetTotal(std::int64_t{totalStar} - num); }

void StarManager::SetTotal(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  totalStar = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMax));
  SaveStar();
}

void StarManager::SaveStar() { SaveStar(totalStar); }

// A negative total is never stored.
// A total that could not be written (a full disk) stays as it is for the session, and the next save
// writes it whole. The set is its own durable commit, so it is on disk when it returns; folding the
// store's log into its file waits for a quiet moment (SQLite's own checkpoint, going to the
// background, quitting) instead of costing every award half as much again.
// The total is what was written: it is not read back.
void StarManager::SaveStar(int num) {
  totalStar = std::max(num, 0);
  Log::Info("StarManager: storing " + std::to_string(totalStar));
  if (!PreferenceStore::SetInt(kTotalStarKey, totalStar)) return;
  Log::Info("StarManager: stored " + std::to_string(totalStar));  // what a kill can no longer take
}

// A negative stored total (a damaged store) reads as 0.
void StarManager::UpdateTotalStar() { totalStar = std::max(PreferenceStore::GetInt(kTotalStarKey), 0); }

void StarManager::Register(Registry& reg) {
  reg.component<StarManager>("StarManager")
      .field<&StarManager::totalStar>("totalStar")
      .field<&StarManager::textStar>("textStar")
      .op<&StarManager::IncreaseStar>("IncreaseStar")
      .op<&StarManager::DecreaseStar>("DecreaseStar")
      .op<static_cast<void (StarManager::*)()>(&StarManager::SaveStar)>("SaveStar")
      .op<static_cast<void (StarManager::*)(int)>(&StarManager::SaveStar)>("SaveStar");
}

}  // namespace tunas
