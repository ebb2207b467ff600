#include "audio/TempAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {

AudioSource* TempAudio::Play(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  // Read at each play, so a change of the setting applies to the very next sound.
  return Play(sfx, location, loop, PreferenceStore::GetFloat(kVolumeKey));
}

AudioSource* TempAudio::Play(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop,
                             float volume) {
  if (!sfx) return nullptr;
  GameObject* go = GameObject::Create("TempAudio");
  go->transform().SetPosition(location);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = sfx;
  source->SetVolume(volume);
  source->loop = loop;
  source->Play();
  if (!loop) Object::Destroy(go, sfx->length);
  return source;
}

}  // namespace tunas
