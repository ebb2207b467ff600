// The count behind the pop-ups that come back at growing intervals: one more start of the scene, and when the
// count passes the threshold the pop-up is due, the threshold grows and the count starts again. Both live in
// the store, so they carry across runs.
#pragma once
#include <string_view>

namespace tunas {

class PopUpCounter {
 public:
  // Reads the stored count and threshold (keeping `totalCounterNeeded` while none is stored), counts this
  // start, writes both back and says whether the pop-up is due.
  static bool CountStart(std::string_view counterKey, std::string_view totalKey, int step,
                         int& currentCounter, int& totalCounterNeeded);
};

}  // namespace tunas
