/*
 * Spawns one effect from a list at a world position and plays the sound that shares its index. The
 * three lists run in parallel, and the prefab list decides which indexes exist. The delayed
 * routine ends in the same spawn method as a direct call, and Awake publishes the component
 * through the shared instance.
 */
#include "learning/PlayParticleEffect.h"

#include "audio/PlayAudio.h"
#include "learning/EffectSpawner.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void PlayParticleEffect::Awake() { instance_ = this; }

void PlayParticleEffect::SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex) {
  if (particleIndex < 0 || particleIndex >= static_cast<int>(ParticleEffectPrefabs.size())) {
    Log::Error("PlayParticleEffect: no effect " + std::to_string(particleIndex));
    return;
  }
  auto i = static_cast<size_t>(particleIndex);
  spawnPosition = positionInWorldToSpawn;
  // The other two lists may be shorter than the prefab list: with three prefabs and two lifetimes,
  // index 2 still spawns, with a lifetime of 0.
  EffectSpawner::Spawn(ParticleEffectPrefabs[i], i < ParticleEffectLifetimes.size() ? ParticleEffectLifetimes[i] : 0.f,
                       positionInWorldToSpawn);
  if (i < ParticleEffectClip.size() && ParticleEffectClip[i])
    if (PlayAudio* player = PlayAudio::Instance()) player->PlayAudioClip(ParticleEffectClip[i]);
}

// Position and index are taken at the call; everything happens after the wait.
Routine PlayParticleEffect::IESpawnParticleEffect(Vector3 positionInWorldToSpawn, float delay, int particleIndex) {
  co_await Wait(delay);
  // The index is checked here, so a bad one is logged only after the delay.
  SpawnParticleEffect(positionInWorldToSpawn, particleIndex);
}

void PlayParticleEffect::Register(Registry& reg) {
  reg.component<PlayParticleEffect>("PlayParticleEffect")
      .field<&PlayParticleEffect::ParticleEffectPrefabs>("ParticleEffectPrefabs")
      .field<&PlayParticleEffect::ParticleEffectLifetimes>("ParticleEffectLifetimes")
      .field<&PlayParticleEffect::ParticleEffectClip>("ParticleEffectClip")
      .field<&PlayParticleEffect::spawnPosition>("spawnPosition");
}

}  // namespace tunas
