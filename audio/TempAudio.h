// The one-shot sound every player of the game uses: a "TempAudio" object in the current scene at a
// world position, with its own audio source at the stored effect volume (or a volume the caller
// holds). A one-shot object removes itself once its clip has played; a looping one lives until its
// holder destroys it.
#pragma once
#include <memory>

#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class AudioSource;

class TempAudio {
 public:
  static constexpr const char* kVolumeKey = "Sfx Volume";

  // The new source; nullptr (and no object) when there is no clip.
  static AudioSource* Play(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop);
  static AudioSource* Play(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop, float volume);
};

}  // namespace tunas
