// The one-shot player without a shared instance: scene events call it on the object carrying it.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class PlayAudioDestroy : public Component {
 public:
  static void Register(Registry& reg);

  AudioSource* PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop);
  void PlayAudioClip(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace tunas
