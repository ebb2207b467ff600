/*
 * Keeps a single volume panel and lets its two sliders drive two audio sources. Awake settles
 * which instance stays, Start brings the stored settings to the sliders and sources, and the two
 * setters then carry a slider's value to its source and the store. It uses SoundManager's keys and
 * static functions, so both classes work on the same saved settings.
 */
#include "audio/SoundController.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace tunas {

void SoundController::Awake() {
  SoundController* other = instance_.get();
  if (other && other != this) {
    if (!flagDestroyOtherWhenExist) {
      // Returning here leaves instance_ on the older panel and keeps the rejected object from
      // being marked as persistent.
      Destroy(gameObject());
      return;
    }
    Destroy(other->gameObject());
  }
  instance_ = this;
  if (flagDontDestroy) DontDestroyOnLoad(gameObject());
}

void SoundController::Start() {
  if (PreferenceStore::HasKey(SoundManager::kFirstTimeKey)) {
    Log::Info("not first time");
  } else {
    Log::Info("first time");
    SoundManager::StoreFirstRunValues(MusicVolume, SfxVolume);
  }
  // Runs on a first run too, and then reads back what was just written: with the default fields
  // 0.8 for music, 1.0 for effects and both switches on.
  SoundManager::LoadSettings(MusicOn, MusicVolume, SfxOn, SfxVolume);
  if (Slider* slider = sliderMusic.get()) slider->SetValue(MusicVolume);
  if (Slider* slider = sliderSfx.get()) slider->SetValue(SfxVolume);
  if (AudioSource* source = audioSourceMusic.get()) source->SetVolume(MusicVolume);
  if (AudioSource* source = audioSourceSfx.get()) source->SetVolume(SfxVolume);
  // Where there is a slider, the value it holds has the last word and goes to the source and the
  // store. Without one the setter returns at once, and the source keeps the stored volume it was
  // given above.
  SetMusicVolume();
  SetSfxVolume();
}

void SoundController::SetMusicVolume() {
  Slider* slider = sliderMusic.get();
  if (!slider) return;
  if (AudioSource* source = audioSourceMusic.get()) source->SetVolume(slider->value);
  PreferenceStore::SetFloat(SoundManager::kMusicVolumeKey, slider->value);
}

void SoundController::SetSfxVolume() {
  Slider* slider = sliderSfx.get();
  if (!slider) return;
  if (AudioSource* source = audioSourceSfx.get()) source->SetVolume(slider->value);
  PreferenceStore::SetFloat(SoundManager::kSfxVolumeKey, slider->value);
}

void SoundController::Register(Registry& reg) {
  reg.component<SoundController>("SoundController")
      .field<&SoundController::MusicOn>("MusicOn")
      .field<&SoundController::MusicVolume>("MusicVolume")
      .field<&SoundController::SfxOn>("SfxOn")
      .field<&SoundController::SfxVolume>("SfxVolume")
      .field<&SoundController::sliderSfx>("sliderSfx")
      .field<&SoundController::sliderMusic>("sliderMusic")
      .field<&SoundController::audioSourceMusic>("audioSourceMusic")
      .field<&SoundController::audioSourceSfx>("audioSourceSfx")
      .field<&SoundController::flagDestroyOtherWhenExist>("flagDestroyOtherWhenExist")
      .field<&SoundController::flagDontDestroy>("flagDontDestroy")
      .op<&SoundController::SetMusicVolume>("SetMusicVolume")
      .op<&SoundController::SetSfxVolume>("SetSfxVolume");
}

}  // namespace tunas
