// The voices of the flash card on screen, which the voice player's card operations speak. The
// learning screen's controller provides them while it lives; elsewhere there are none. The voice
// player asks here, so the audio folder needs nothing of the learning folder.
#pragma once
#include <cstddef>
#include <memory>

namespace tunas {

class AudioClip;
class Component;

class CardVoices {
 public:
  virtual ~CardVoices() = default;
  // Each nullptr when the card has none: its letter (or number, or colour) name, its first word,
  // that word's syllables, the pop as it appears.
  virtual std::shared_ptr<AudioClip> letterVoice() const = 0;
  virtual std::shared_ptr<AudioClip> wordVoice() const = 0;
  virtual std::shared_ptr<AudioClip> syllableVoice(size_t index) const = 0;
  virtual std::shared_ptr<AudioClip> popVoice() const = 0;

  // `provider` is a component that is also a CardVoices; it is held by handle, so it serves until
  // it is destroyed or another takes its place.
  static void Provide(Component& provider);
  static const CardVoices* Current();
};

}  // namespace tunas
