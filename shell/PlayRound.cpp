/*
 * Times how long an ending object has been on show, starting again from 0 whenever none is.
 */
#include "shell/PlayRound.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PlayRound::Awake() { instance_ = this; }

bool PlayRound::Ended() const {
  return std::any_of(endedBy.begin(), endedBy.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
}

void PlayRound::Update() { shownFor_ = Ended() ? shownFor_ + Time::deltaTime() : 0; }

// An empty endedBy never holds anyone up. Ended() is asked again because shownFor_ is only as
// fresh as the last Update.
bool PlayRound::over() const { return endedBy.empty() || (Ended() && shownFor_ >= delay); }

void PlayRound::Register(Registry& reg) {
  reg.component<PlayRound>("PlayRound").field<&PlayRound::endedBy>("endedBy").field<&PlayRound::delay>("delay");
}

}  // namespace tunas
