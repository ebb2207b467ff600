// The home screen's voice: a greeting 0.1 s after it opens, then the screen's own invitation
// (clipIntro) once the greeting has ended, and on the back key a goodbye and a quit 1.5 s later.
// A back press while one of `panels` is open closes that panel (its "move out") instead: a child
// backing out of a section never quits by surprise. Plays on the audio source of its own object,
// at the stored effect volume.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class AudioSource;
class Registry;

class MainManager : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<std::shared_ptr<AudioClip>> clipHello;
  std::shared_ptr<AudioClip> clipJumpaLagi;
  std::shared_ptr<AudioClip> clipIntro;
  std::vector<Ref<GameObject>> panels;

  void Start() override;
  void Update() override;

  Routine PlayHello();
  void QuitApplicationWithDelay();
  Routine QuitWithDelay();

 private:
  void PlayOnOwnSource(std::shared_ptr<AudioClip> clip);
  // The last of `panels` that is open, or nullptr.
  GameObject* OpenPanel() const;
  bool quitting_ = false;
};

}  // namespace tunas
