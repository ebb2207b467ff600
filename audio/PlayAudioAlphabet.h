// On an interface element of a flash card: a click speaks the current card's letter or word
// through the scene's PlayAudio (on the object named "_SCRIPTS_"). Syllable types are set on the
// syllable elements for their own voice (see learning/CardVoice); a click here ignores them.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class GameObject;
class Registry;

class PlayAudioAlphabet : public Component {
 public:
  enum class AudioType { alphabet = 0, word = 1, syllable_one = 2, syllable_two = 3, syllable_three = 4 };
  static void Register(Registry& reg);

  Ref<GameObject> goScript;
  AudioType audioType = AudioType::alphabet;

  void Awake() override;
  void OnPointerClick(PointerEventData& event) override;
};

}  // namespace tunas
