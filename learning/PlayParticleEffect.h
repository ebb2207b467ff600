// The effect player of the quiz, matching and arcade screens: spawns effect N of its list at a
// world position, removes it after that effect's lifetime and plays the effect's own sound.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class GameObject;
class Registry;

class PlayParticleEffect : public Component {
 public:
  static void Register(Registry& reg);
  static PlayParticleEffect* Instance() { return instance_.get(); }

  std::vector<Ref<GameObject>> ParticleEffectPrefabs;
  std::vector<float> ParticleEffectLifetimes;
  std::vector<std::shared_ptr<AudioClip>> ParticleEffectClip;
  Vector3 spawnPosition{};

  void Awake() override;
  void SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex);
  Routine IESpawnParticleEffect(Vector3 positionInWorldToSpawn, float delay, int particleIndex);

 private:
  static inline Ref<PlayParticleEffect> instance_;
};

}  // namespace tunas
