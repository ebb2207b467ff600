// The game's music and effect settings, kept in one persistent instance: the first run writes the
// defaults to the store, every screen's music plays through it at the music volume, and its
// effect player honours the effects switch. The switches and volumes live in the store, so they
// hold across screens and runs; the background source belongs to the screen that handed it over.
#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "shell/PersistentSingleton.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  static constexpr const char* kFirstTimeKey = "First Time";
  static constexpr const char* kMusicVolumeKey = "Music Volume";
  static constexpr const char* kSfxVolumeKey = "Sfx Volume";
  static constexpr const char* kMusicStatusKey = "Music Status";
  static constexpr const char* kSfxStatusKey = "Sfx Status";
  static constexpr const char* kMusicPauseKey = "Music Pause";

  static void Register(Registry& reg);
  // The first run's values, with the given volumes, and the four settings as stored; SoundController
  // shares both with its own default volumes.
  static void StoreFirstRunValues(float musicVolume, float sfxVolume);
  static void LoadSettings(bool& musicOn, float& musicVolume, bool& sfxOn, float& sfxVolume);

  bool MusicOn = true;
  float MusicVolume = 0.3f;
  bool SfxOn = true;
  float SfxVolume = 1.0f;
  Ref<AudioSource> _backgroundMusic;

  virtual void InitializeSound();
  virtual void PlayBackgroundMusic(AudioSource* Music);
  virtual void PauseUnpauseBackgroundMusic();
  virtual void SetMusicVolume(float volume);
  virtual void SetSfxVolume(float volume);
  // The new state of the switch.
  virtual bool SetOnOffMusic();
  virtual void SetOnOffSfx();
  // Nothing (and no sound) while effects are off; callers accept that.
  virtual AudioSource* PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop);
  virtual AudioSource* PlaySound(const std::shared_ptr<AudioClip>& sfx, bool loop);
  virtual void StopLoopingSound(AudioSource* source);
};

}  // namespace tunas
