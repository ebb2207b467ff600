// The home screen's voice: a greeting 0.1 s after it opens, and on the back key a goodbye and a
// quit 1.5 s later. Plays on the audio source of its own object, at the stored effect volume.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class MainManager : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<std::shared_ptr<AudioClip>> clipHello;
  std::shared_ptr<AudioClip> clipJumpaLagi;

  void Start() override;
  void Update() override;

  Routine PlayHello();
  void QuitApplicationWithDelay();
  Routine QuitWithDelay();

 private:
  void PlayOnOwnSource(std::shared_ptr<AudioClip> clip);
};

}  // namespace tunas
