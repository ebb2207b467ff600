// One clip for a button or a screen to play through the shared one-shot step, so it follows the
// effect volume of the settings like every other voice: a menu button's name, a page turn, the
// name said on the splash (playOnStart).
#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class Registry;

class ClipPlayer : public Component {
 public:
  static void Register(Registry& reg);

  std::shared_ptr<AudioClip> clip;
  bool playOnStart = false;

  void Start() override;
  void Play();
};

}  // namespace tunas
