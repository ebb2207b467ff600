/*
 * Connects a screen's controls to the shared SoundManager and the preference store. Awake has the
 * manager load its settings; Start fills the controls from the store and then starts the music.
 * After that the handlers pass the player's changes to the manager, and the switch and pause
 * handlers refresh the controls from what the manager has just stored.
 */
#include "audio/SoundAssistant.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tunas {
namespace {
// A switch button shows its "off" mark, child 1, exactly while the stored status is 0.
void ShowOffMark(GameObject* button, const char* statusKey) {
  // The mark is the second child, so a button with fewer than two children has nothing to show or
  // hide.
  if (!button || button->children().size() < 2) return;
  button->children()[1]->SetActive(PreferenceStore::GetInt(statusKey) == 0);
}

// Looks at direct children only, and the first one named "Text" decides, even if it carries no
// Text component.
Text* LabelOf(Button* button) {
  if (!button) return nullptr;
  for (auto& child : button->gameObject()->children())
    if (child->name == "Text") return child->GetComponent<Text>();
  return nullptr;
}
}  // namespace

// Before any screen's Start, so that every Start reads the settings set up.
void SoundAssistant::Awake() {
  if (!flag) SoundManager::Instance()->InitializeSound();
}

void SoundAssistant::Start() {
  // Goes first because it can change the manager's MusicVolume to the value the slider holds, and
  // PlayBackgroundMusic gives the source that volume.
  UpdateSoundStatus();
  if (!flag && music) SoundManager::Instance()->PlayBackgroundMusic(music.get());
}

void SoundAssistant::UpdateSoundStatus() {
  if (Slider* slider = sliderSfx.get()) {
    slider->SetValue(PreferenceStore::GetFloat(SoundManager::kSfxVolumeKey));
    SoundManager::Instance()->SfxVolume = slider->value;  // as the slider holds it, within its range
  }
  if (Slider* slider = sliderMusic.get()) {
    slider->SetValue(PreferenceStore::GetFloat(SoundManager::kMusicVolumeKey));
    // This sets the field directly, so it works before any music has been handed over, when the
    // manager's SetMusicVolume would change nothing.
    SoundManager::Instance()->MusicVolume = slider->value;
  }
  ShowOffMark(btnSfxStatus.get(), SoundManager::kSfxStatusKey);
  ShowOffMark(btnMusicStatus.get(), SoundManager::kMusicStatusKey);
  if (Text* label = LabelOf(btnPause.get()))
    label->SetText(PreferenceStore::GetString(SoundManager::kMusicPauseKey));
}

void SoundAssistant::PlaySfx() {
  if (sfx) SoundManager::Instance()->PlaySound(sfx, transform().position(), false);
}

void SoundAssistant::PlayMusic() {
  if (music) SoundManager::Instance()->PlayBackgroundMusic(music.get());
}

void SoundAssistant::SetMusicVolume() {
  if (Slider* slider = sliderMusic.get()) SoundManager::Instance()->SetMusicVolume(slider->value);
}

void SoundAssistant::SetSfxVolume() {
  if (Slider* slider = sliderSfx.get()) SoundManager::Instance()->SetSfxVolume(slider->value);
}

void SoundAssistant::TurnOnOffMusic() {
  // The switch is already flipped when this returns, so the MusicOn check in PlayBackgroundMusic
  // lets the call below through. That call is needed because music offered while the switch was
  // off was not remembered; it hands over this screen's source.
  bool state = SoundManager::Instance()->SetOnOffMusic();
  if (state) PlayMusic();
  Log::Info(std::string("flag = ") + (state ? "True" : "False"));
  UpdateSoundStatus();
}

void SoundAssistant::PauseUnpauseMusic() {
  // The manager stores the new label text before the refresh reads it. With music off or no source
  // remembered it stores nothing, and the label keeps its text.
  SoundManager::Instance()->PauseUnpauseBackgroundMusic();
  UpdateSoundStatus();
}

void SoundAssistant::TurnOnOffSfx() {
  SoundManager::Instance()->SetOnOffSfx();
  UpdateSoundStatus();
}

void SoundAssistant::Register(Registry& reg) {
  reg.component<SoundAssistant>("SoundAssistant")
      .field<&SoundAssistant::sfx>("sfx")
      .field<&SoundAssistant::music>("music")
      .field<&SoundAssistant::sliderSfx>("sliderSfx")
      .field<&SoundAssistant::sliderMusic>("sliderMusic")
      .field<&SoundAssistant::btnSfxStatus>("btnSfxStatus")
      .field<&SoundAssistant::btnMusicStatus>("btnMusicStatus")
      .field<&SoundAssistant::btnPause>("btnPause")
      .field<&SoundAssistant::flag>("flag")
      .op<&SoundAssistant::PlaySfx>("PlaySfx")
      .op<&SoundAssistant::PlayMusic>("PlayMusic")
      .op<&SoundAssistant::SetMusicVolume>("SetMusicVolume")
      .op<&SoundAssistant::SetSfxVolume>("SetSfxVolume")
      .op<&SoundAssistant::TurnOnOffMusic>("TurnOnOffMusic")
      .op<&SoundAssistant::PauseUnpauseMusic>("PauseUnpauseMusic")
      .op<&SoundAssistant::TurnOnOffSfx>("TurnOnOffSfx");
}

}  // namespace tunas
