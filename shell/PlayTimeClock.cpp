/*
 * Keeps one day's play time in memory and mirrors it in PreferenceStore. Load comes first; after
 * it, Count, AddMinutes and LiftForToday each roll the day over before they change anything, so a
 * change just after midnight lands on the new day. The limit is worked out on demand from limit_,
 * extra_ and lifted_.
 */
#include "shell/PlayTimeClock.h"

#include <algorithm>
#include <cmath>

#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {

void PlayTimeClock::Load(int limitMinutes) {
  limit_ = std::max(0, limitMinutes);
  unsaved_ = 0;
  day_ = PreferenceStore::GetInt(kDayKey);
  seconds_ = std::max(0, PreferenceStore::GetInt(kSecondsKey));
  extra_ = std::max(0, PreferenceStore::GetInt(kExtraKey));
  lifted_ = PreferenceStore::GetInt(kLiftedKey) != 0;
  RollDay();
}

void PlayTimeClock::RollDay() {
  int today = WallClock::LocalDay(WallClock::Now());
  if (today > day_) StartDay(today);  // a day turned back keeps the later day's count
}

void PlayTimeClock::StartDay(int day) {
  day_ = day;
  seconds_ = 0;
  unsaved_ = 0;
  extra_ = 0;
  lifted_ = false;
  // Written at once, so that a later Load does not bring back the old day's count.
  PreferenceStore::SetInt(kDayKey, day_);
  PreferenceStore::SetInt(kSecondsKey, 0);
  PreferenceStore::SetInt(kExtraKey, 0);
  PreferenceStore::SetInt(kLiftedKey, 0);
}

void PlayTimeClock::Count(double seconds) {
  RollDay();
  // Put this way round, the test also refuses NaN.
  if (!(seconds > 0)) return;
  seconds_ += seconds;
  unsaved_ += seconds;
  if (unsaved_ >= kSaveEvery) Flush();
}

void PlayTimeClock::Flush() {
  if (unsaved_ <= 0) return;
  // The cap keeps the cast within int. Only the stored value loses its fraction; seconds_ keeps
  // it.
  PreferenceStore::SetInt(kSecondsKey, static_cast<int>(std::min(seconds_, 1e9)));
  unsaved_ = 0;
}

void PlayTimeClock::AddMinutes(int minutes) {
  RollDay();
  // A negative argument takes minutes back, though never below 0; the top is 1440, a whole day.
  extra_ = std::clamp(extra_ + minutes, 0, 24 * 60);
  PreferenceStore::SetInt(kExtraKey, extra_);
}

void PlayTimeClock::LiftForToday() {
  RollDay();
  lifted_ = true;
  PreferenceStore::SetInt(kLiftedKey, 1);
}

// A limit of 30 with 15 added gives 45 * 60 = 2700.
int PlayTimeClock::limitSeconds() const { return limit_ == 0 || lifted_ ? 0 : (limit_ + extra_) * 60; }

double PlayTimeClock::remaining() const { return limited() ? limitSeconds() - seconds_ : 1e12; }

}  // namespace tunas
