// A screen's link to the sound settings: it makes sure they are set up, starts the screen's music
// and ties the settings controls (volume sliders, on/off buttons, the pause label) to SoundManager.
// Each control is optional. A switch button's child 1 is its "off" mark; the pause button's child
// "Text" carries its label. With flag set it only shows the settings.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Registry;
class Slider;

class SoundAssistant : public Component {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<AudioClip> sfx;
  Ref<AudioSource> music;
  Ref<Slider> sliderSfx;
  Ref<Slider> sliderMusic;
  Ref<GameObject> btnSfxStatus;
  Ref<GameObject> btnMusicStatus;
  Ref<Button> btnPause;
  bool flag = false;

  void Awake() override;
  void Start() override;

  void PlaySfx();
  void PlayMusic();
  void SetMusicVolume();
  void SetSfxVolume();
  void TurnOnOffMusic();
  void PauseUnpauseMusic();
  void TurnOnOffSfx();

 private:
  void UpdateSoundStatus();
};

}  // namespace tunas
