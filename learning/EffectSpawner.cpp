/*
 * Returns the new copy, or null when there is no template; a copy with a lifetime must not be used
 * by the caller after that time.
 */
#include "learning/EffectSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tunas {

GameObject* EffectSpawner::Spawn(const Ref<GameObject>& prefab, float lifetime, Vector3 position) {
  if (!prefab) return nullptr;
  GameObject* effect = Object::Instantiate(prefab.get(), position, prefab->transform().rotation());
  effect->name = "PE_" + prefab->name + " (GameObject)";
  if (lifetime != 0) Object::Destroy(effect, lifetime);
  return effect;
}

}  // namespace tunas
