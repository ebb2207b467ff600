// The bucket's sound: a mouse press on the canvas with the bucket tool plays clip 0. Presses on the
// tool buttons and touches make no sound.
#pragma once
#include <memory>
#include <vector>

#include "platform/colouring/LineConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class Registry;

class MewarnaMenulisAudio : public Component {
 public:
  static void Register(Registry& reg);

  Ref<tunas::LineConfig> LineConfig;
  bool flagPlayAudio = true;
  std::vector<std::shared_ptr<AudioClip>> clip;

  void Update() override;
};

}  // namespace tunas
