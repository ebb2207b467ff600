// A volume panel that needs no SoundManager: two sliders drive two audio sources directly and store
// the volumes, with first-run defaults of its own. One instance at a time: the first stays, unless
// a newer one is told to replace it; flagDontDestroy keeps it across screens.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioSource;
class Registry;
class Slider;

class SoundController : public Component {
 public:
  static void Register(Registry& reg);
  static SoundController* Instance() { return instance_.get(); }

  bool MusicOn = true;  // loaded from the store; nothing here acts on the switches
  float MusicVolume = 0.8f;
  bool SfxOn = true;
  float SfxVolume = 1.0f;
  Ref<Slider> sliderSfx;
  Ref<Slider> sliderMusic;
  Ref<AudioSource> audioSourceMusic;
  Ref<AudioSource> audioSourceSfx;
  bool flagDestroyOtherWhenExist = false;
  bool flagDontDestroy = false;

  void Awake() override;
  void Start() override;

  void SetMusicVolume();
  void SetSfxVolume();

 private:
  static inline Ref<SoundController> instance_;
};

}  // namespace tunas
