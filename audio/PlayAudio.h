// The scene's voice and effect player. Each play makes its own TempAudio object, so any number of
// clips overlap and nothing has to be stopped. The fixed-clip operations speak the flash card on
// screen (CardVoices); scene buttons and animation events call them.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class PlayAudio : public Component {
 public:
  static constexpr const char* kClipIdKey = "Audio Clip Id";
  static void Register(Registry& reg);
  // The PlayAudio created last (several may share a scene); nullptr once it is gone.
  static PlayAudio* Instance() { return instance_.get(); }

  std::shared_ptr<AudioClip> audioJinggle;
  std::vector<std::shared_ptr<AudioClip>> audioCompliment;
  std::shared_ptr<AudioClip> audioCubaLagi;
  std::vector<std::shared_ptr<AudioClip>> audioClipList;
  int clipId = 0;
  bool playAudioAtStart = false;

  void Awake() override;
  void Start() override;

  virtual AudioSource* PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop);
  void PlayAudioClip(const std::shared_ptr<AudioClip>& clip);
  void SetAudioClipId(int id);
  void PlayAudioClipId();
  void PlayAudioClipId(int id);

  void PlayAudioClipAlphabet();
  void PlayAudioClipWord();
  void PlayAudioClipSukuKataOne();
  void PlayAudioClipSukuKataTwo();
  void PlayAudioClipSukuKataThree();
  void PlayAudioClipPop();
  void PlayAudioClipJingle();
  void PlayAudioClipCompliment();
  void PlayAudioClipCubaLagi();

 private:
  void PlaySyllable(size_t index);
  // A clip of the list, or nothing for an id outside it.
  std::shared_ptr<AudioClip> ListEntry(int id) const;

  static inline Ref<PlayAudio> instance_;
};

}  // namespace tunas
