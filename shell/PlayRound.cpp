#include "shell/PlayRound.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PlayRound::Awake() { instance_ = this; }

bool PlayRound::over() const {
  return endedBy.empty() ||
         std::any_of(endedBy.begin(), endedBy.end(), [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); });
}

void PlayRound::Register(Registry& reg) { reg.component<PlayRound>("PlayRound").field<&PlayRound::endedBy>("endedBy"); }

}  // namespace tunas
