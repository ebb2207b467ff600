#include "prompts/PopUpCounter.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {

bool PopUpCounter::CountStart(std::string_view counterKey, std::string_view totalKey, int step,
                              int& currentCounter, int& totalCounterNeeded) {
  currentCounter = PreferenceStore::GetInt(counterKey, 0);
  if (PreferenceStore::HasKey(totalKey)) totalCounterNeeded = PreferenceStore::GetInt(totalKey);
  // A damaged count far out of range must not wrap around and hide the pop-up for good.
  if (currentCounter < 0 || currentCounter == INT32_MAX) currentCounter = 0;
  currentCounter += 1;
  PreferenceStore::SetInt(counterKey, currentCounter);
  Log::Info("counter = " + std::to_string(currentCounter));
  if (currentCounter <= totalCounterNeeded) return false;
  int next = totalCounterNeeded > INT32_MAX - step ? INT32_MAX : totalCounterNeeded + step;
  PreferenceStore::SetInt(totalKey, next);
  PreferenceStore::SetInt(counterKey, 0);
  return true;
}

}  // namespace tunas
