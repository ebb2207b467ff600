// On a scene object with a 2D collider: a press on it plays its clip (for mouseType down; the
// other pointer kinds play nothing).
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class PlayAudioPhysic2d : public Component {
 public:
  enum class MouseType { down = 0, up = 1, over = 2, exit = 3 };
  static void Register(Registry& reg);

  MouseType mouseType = MouseType::down;
  std::shared_ptr<AudioClip> clip;

  void OnMouseDown() override;
  AudioSource* PlaySound(const std::shared_ptr<AudioClip>& sfx, Vector3 location, bool loop);
  void PlayAudioClip(const std::shared_ptr<AudioClip>& sfx);
};

}  // namespace tunas
