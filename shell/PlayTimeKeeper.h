// Counts the current child's play time on every screen while the game is in front, shows a small
// clock and says "Masa bermain hampir tamat" two minutes before the end, and when the time is up lets
// a round under way finish, then opens the wind-down screen. Lives across scene loads.
#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "shell/PersistentSingleton.h"

namespace tunas {

class AudioClip;
class Registry;
class Text;

class PlayTimeKeeper : public PersistentSingleton<PlayTimeKeeper> {
 public:
  static constexpr float kMaxOverrun = 180.f;  // a round that never ends is left after this long
  static void Register(Registry& reg);

  Ref<GameObject> panelClock;  // shown in the last two minutes
  Ref<Text> textClock;         // "1:59"
  std::shared_ptr<AudioClip> clipWarning;

  void Update() override;
  void OnDisable() override;

 private:
  void ShowClock(double remaining);
  void WindDownWhenFree();
  void Warn();

  bool warned_ = false;
  bool focused_ = true;
  int shownSecond_ = -1;
  float overrun_ = 0;
  float askedAt_ = -1;  // when the wind-down was asked for, so it is asked once, not every frame
};

}  // namespace tunas
