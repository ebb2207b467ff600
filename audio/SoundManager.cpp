/*
 * Holds the music and effect settings in fields, while its setters and switches write their
 * changes to the preference store. InitializeSound fills the fields from the store, so it belongs
 * before the calls that rely on them. Music plays through one remembered source, which the volume,
 * pause and switch calls act on; each effect gets a temporary source through TempAudio.
 */
#include "audio/SoundManager.h"

#include "audio/TempAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void SoundManager::StoreFirstRunValues(float musicVolume, float sfxVolume) {
  // The marker is written together with all four settings, so later runs skip the defaults and
  // find a value for each.
  PreferenceStore::SetInt(kFirstTimeKey, 1);
  PreferenceStore::SetFloat(kMusicVolumeKey, musicVolume);
  PreferenceStore::SetFloat(kSfxVolumeKey, sfxVolume);
  PreferenceStore::SetInt(kMusicStatusKey, 1);
  PreferenceStore::SetInt(kSfxStatusKey, 1);
}

// Absent keys read as 0: silent and off, which only a store without "First Time" can hold.
void SoundManager::LoadSettings(bool& musicOn, float& musicVolume, bool& sfxOn, float& sfxVolume) {
  musicVolume = PreferenceStore::GetFloat(kMusicVolumeKey);
  sfxVolume = PreferenceStore::GetFloat(kSfxVolumeKey);
  musicOn = PreferenceStore::GetInt(kMusicStatusKey) == 1;
  sfxOn = PreferenceStore::GetInt(kSfxStatusKey) == 1;
}

void SoundManager::InitializeSound() {
  // The fields' current values serve as the defaults, 0.3 for music and 1.0 for effects unless
  // they were changed before; the load then reads the same values back.
  if (!PreferenceStore::HasKey(kFirstTimeKey)) StoreFirstRunValues(MusicVolume, SfxVolume);
  LoadSettings(MusicOn, MusicVolume, SfxOn, SfxVolume);
}

void SoundManager::PlayBackgroundMusic(AudioSource* Music) {
  // While off, the source is not even remembered: turning the music on restarts the old one.
  if (!MusicOn || !Music) return;
  // The old source must stop before the reference moves on, or it would play along with the new
  // one with nothing here left to reach it.
  if (AudioSource* old = _backgroundMusic.get()) old->Stop();
  _backgroundMusic = Music;
  Music->SetVolume(MusicVolume);
  Music->loop = true;
  Music->Play();
}

void SoundManager::PauseUnpauseBackgroundMusic() {
  AudioSource* music = _backgroundMusic.get();
  if (!MusicOn || !music) return;
  // The source itself tells which way to go, so no paused flag has to be kept in step. The stored
  // string is the text SoundAssistant shows on its pause button.
  if (music->isPlaying()) {
    music->Pause();
    PreferenceStore::SetString(kMusicPauseKey, "Pause");
  } else {
    music->Play();
    PreferenceStore::SetString(kMusicPauseKey, "Is Playing");
  }
}

// Without a screen's music there is nothing to hear the change on, so nothing changes.
void SoundManager::SetMusicVolume(float volume) {
  AudioSource* music = _backgroundMusic.get();
  if (!music) return;
  MusicVolume = volume;
  music->SetVolume(volume);
  PreferenceStore::SetFloat(kMusicVolumeKey, volume);
}

void SoundManager::SetSfxVolume(float volume) {
  // Needs no source, unlike the music setter: the next PlaySound passes the new volume on, and
  // effects already playing keep theirs.
  SfxVolume = volume;
  PreferenceStore::SetFloat(kSfxVolumeKey, volume);
}

bool SoundManager::SetOnOffMusic() {
  bool wasOn = MusicOn;
  MusicOn = !MusicOn;
  // The source stays remembered while the music is off, so the next flip can start it again. From
  // on, one call stops it, stores 0 and returns false; the next plays it, stores 1 and returns
  // true.
  AudioSource* music = _backgroundMusic.get();
  if (wasOn) {
    if (music) music->Stop();
    PreferenceStore::SetInt(kMusicStatusKey, 0);
  } else {
    if (music) music->Play();
    PreferenceStore::SetInt(kMusicStatusKey, 1);
  }
  return MusicOn;
}

void SoundManager::SetOnOffSfx() {
  SfxOn = !SfxOn;
  PreferenceStore::SetInt(kSfxStatusKey, SfxOn ? 1 : 0);
}

AudioSource* SoundManager::PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop) {
  if (!SfxOn) return nullptr;
  return TempAudio::Play(sfx, location, loop, SfxVolume);
}

AudioSource* SoundManager::PlaySound(const std::shared_ptr<AudioClip>& sfx, bool loop) {
  return PlaySound(sfx, Vector3{}, loop);
}

void SoundManager::StopLoopingSound(AudioSource* source) {
  // Destroys the whole object, which suits a looping source from PlaySound because it sits alone
  // on its TempAudio object. The null that PlaySound returns while effects are off is accepted.
  if (source) Destroy(source->gameObject());
}

// The calls with an audio source or several arguments are for code; scenes bind the rest.
void SoundManager::Register(Registry& reg) {
  reg.component<SoundManager>("SoundManager")
      .field<&SoundManager::MusicOn>("MusicOn")
      .field<&SoundManager::MusicVolume>("MusicVolume")
      .field<&SoundManager::SfxOn>("SfxOn")
      .field<&SoundManager::SfxVolume>("SfxVolume")
      .field<&SoundManager::_backgroundMusic>("_backgroundMusic")
      .op<&SoundManager::InitializeSound>("InitializeSound")
      .op<&SoundManager::PauseUnpauseBackgroundMusic>("PauseUnpauseBackgroundMusic")
      .op<&SoundManager::SetMusicVolume>("SetMusicVolume")
      .op<&SoundManager::SetSfxVolume>("SetSfxVolume")
      .op<&SoundManager::SetOnOffMusic>("SetOnOffMusic")
      .op<&SoundManager::SetOnOffSfx>("SetOnOffSfx");
}

}  // namespace tunas
