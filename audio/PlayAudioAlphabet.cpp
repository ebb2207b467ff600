/*
 * Turns a click on a flash card element into a call on the scene's PlayAudio, which speaks the
 * card's word or letter. Awake looks up the object carrying the player once, and each click then
 * fetches the component from it, so a missing object or player just makes the click silent.
 */
#include "audio/PlayAudioAlphabet.h"

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace tunas {

// The lookup replaces whatever goScript held before.
void PlayAudioAlphabet::Awake() { goScript = GameObject::Find("_SCRIPTS_"); }

void PlayAudioAlphabet::OnPointerClick(PointerEventData&) {
  GameObject* scripts = goScript.get();
  PlayAudio* player = scripts ? scripts->GetComponent<PlayAudio>() : nullptr;
  if (!player) return;
  if (audioType == AudioType::word)
    player->PlayAudioClipWord();
  else if (audioType == AudioType::alphabet)
    player->PlayAudioClipAlphabet();
}

void PlayAudioAlphabet::Register(Registry& reg) {
  reg.enumeration<AudioType>("PlayAudioAlphabet.AudioType")
      .value("alphabet", AudioType::alphabet)
      .value("word", AudioType::word)
      .value("syllable_one", AudioType::syllable_one)
      .value("syllable_two", AudioType::syllable_two)
      .value("syllable_three", AudioType::syllable_three);
  reg.component<PlayAudioAlphabet>("PlayAudioAlphabet")
      .field<&PlayAudioAlphabet::goScript>("goScript")
      .field<&PlayAudioAlphabet::audioType>("audioType");
}

}  // namespace tunas
