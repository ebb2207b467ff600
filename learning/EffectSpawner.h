// The spawn step shared by every effect player: a copy of the effect template at a world position
// (a root of the current scene, with the template's own world rotation), named "PE_" and the
// template's display text, destroyed after its lifetime unless that is 0.
#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tunas {

class GameObject;

class EffectSpawner {
 public:
  static GameObject* Spawn(const Ref<GameObject>& prefab, float lifetime, Vector3 position);
};

}  // namespace tunas
