// A place for a rewarded view (a short film the grown-up may choose to show for a bonus). This game
// ships none: with nothing installed it is never ready, and Show answers Failed at once, so the
// screens that offer it simply keep their button hidden and never wait. A platform that has one
// installs a backend.
#pragma once
#include <functional>

namespace tunas {

class RewardedView {
 public:
  enum class Result { Finished, Skipped, Failed };
  using Done = std::function<void(Result)>;

  struct Backend {
    std::function<bool()> isReady;
    std::function<void(Done)> show;  // must call its argument once the view is over
  };

  static bool IsReady();
  // Calls `done` exactly once (even if a backend answers twice); with no backend, or one that is
  // not ready, at once with Failed. `done` may run later, after the caller is gone: hold handles.
  static void Show(Done done);
  // nullptr takes the backend away. The caller keeps ownership.
  static void Install(const Backend* backend);
};

}  // namespace tunas
