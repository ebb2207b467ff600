/*
 * Plays a clip once at this object's position through TempAudio, which reads the stored effect
 * volume at each play and removes the sound's object after the clip's length.
 */
#include "audio/PlayAudioDestroy.h"

#include "audio/TempAudio.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace tunas {

AudioSource* PlayAudioDestroy::PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  return TempAudio::Play(sfx, location, loop);
}

void PlayAudioDestroy::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip) PlaySound(clip, transform().position(), false);
}

void PlayAudioDestroy::Register(Registry& reg) { reg.component<PlayAudioDestroy>("PlayAudioDestroy"); }

}  // namespace tunas
