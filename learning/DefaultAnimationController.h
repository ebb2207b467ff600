// A character that plays a random animation from its list at a steady rhythm: first after
// `delay` seconds, then every `repeat` seconds; scene content can also ask for one by name.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace tunas {

class Registry;

class DefaultAnimationController : public Component {
 public:
  static void Register(Registry& reg);

  float delay = 1;
  float repeat = 5;
  std::vector<std::string> animationName;

  void Start() override;
  void PlayRandomAnimationClip();
  void PlayAnimationClip(std::string clipName);
};

}  // namespace tunas
