/*
 * Turns the element's `voice` setting into one call on the shared PlayAudio, and does nothing when
 * there is no player. For a syllable, which one to say comes from the PlayAudioAlphabet on the
 * same object, whose audioType GameManager sets as it builds the syllable.
 */
#include "learning/CardVoice.h"

#include "audio/PlayAudio.h"
#include "audio/PlayAudioAlphabet.h"
#include "platform/reflect/Registry.h"

namespace tunas {

void CardVoice::Speak() {
  PlayAudio* player = PlayAudio::Instance();
  if (!player) return;
  switch (voice) {
    case Voice::alphabet: player->PlayAudioClipAlphabet(); break;
    case Voice::word: player->PlayAudioClipWord(); break;
    case Voice::pop: player->PlayAudioClipPop(); break;
    case Voice::syllable: {
      auto* syllable = GetComponent<PlayAudioAlphabet>();
      if (!syllable) return;
      using Type = PlayAudioAlphabet::AudioType;
      // Exactly one of these can match; a type that is none of the three syllables plays nothing.
      if (syllable->audioType == Type::syllable_one) player->PlayAudioClipSukuKataOne();
      if (syllable->audioType == Type::syllable_two) player->PlayAudioClipSukuKataTwo();
      if (syllable->audioType == Type::syllable_three) player->PlayAudioClipSukuKataThree();
      break;
    }
  }
}

void CardVoice::Register(Registry& reg) {
  reg.enumeration<Voice>("CardVoice.Voice")
      .value("alphabet", Voice::alphabet)
      .value("word", Voice::word)
      .value("pop", Voice::pop)
      .value("syllable", Voice::syllable);
  reg.component<CardVoice>("CardVoice").field<&CardVoice::voice>("voice").op<&CardVoice::Speak>("Speak");
}

}  // namespace tunas
