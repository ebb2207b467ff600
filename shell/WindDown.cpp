/*
 * Flushes the play time as the screen opens, then offers two operations that change the clock and
 * go home. The clock must change first, because ProfileSession::Redirect answers a request for
 * home with this same screen while time is up.
 */
#include "shell/WindDown.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"
#include "shell/ProfileSession.h"

namespace tunas {

void WindDown::Start() { ProfileSession::clock().Flush(); }

void WindDown::AddTime() {
  ProfileSession::clock().AddMinutes(kExtraMinutes);
  Log::Info("WindDown: 15 more minutes for today");
  SceneManager::LoadScene(ProfileSession::kHomeScene);
}

void WindDown::LiftToday() {
  ProfileSession::clock().LiftForToday();
  Log::Info("WindDown: no play-time limit for the rest of today");
  SceneManager::LoadScene(ProfileSession::kHomeScene);
}

void WindDown::Register(Registry& reg) {
  reg.component<WindDown>("WindDown").op<&WindDown::AddTime>("AddTime").op<&WindDown::LiftToday>("LiftToday");
}

}  // namespace tunas
