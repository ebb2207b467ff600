// Says which balloons to pop: once the balloon game has chosen its three wanted kinds, the
// greeting is followed by the name of each wanted colour, a short gap apart ("merah", "biru",
// "kuning"). The names are the scene's, one per balloon id.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace tunas {

class AudioClip;
class Registry;

class BelonWantedVoice : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<std::shared_ptr<AudioClip>> colourNames;  // entry id - 1 names the balloon of that id
  float firstDelay = 1.6f;  // after the greeting
  float gap = 0.8f;

  void Start() override;

 private:
  Routine IESayWanted();
};

}  // namespace tunas
