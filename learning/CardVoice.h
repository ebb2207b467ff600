// Speaks a part of the current flash card through the scene's PlayAudio: the letter, the word,
// the card's pop, or (for a syllable element) the syllable its PlayAudioAlphabet was given. The
// card elements bind it to their appearing tweens and to their taps, so every part of a card is
// heard as it comes up and again when a child touches it.
#pragma once
#include "platform/core/Component.h"

namespace tunas {

class Registry;

class CardVoice : public Component {
 public:
  enum class Voice { alphabet, word, pop, syllable };
  static void Register(Registry& reg);

  Voice voice = Voice::alphabet;

  void Speak();
};

}  // namespace tunas
