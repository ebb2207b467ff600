// "Siapa main?": a big card for each child on the device. A tap says the question again over the
// chosen card, makes that child the one playing, and opens home a moment later.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tunas {

class AudioClip;
class ProfileCard;
class Registry;

class ProfilePicker : public Component {
 public:
  static void Register(Registry& reg);

  std::vector<Ref<ProfileCard>> cards;  // card i calls Choose(i); cards past the last child hide
  std::shared_ptr<AudioClip> clipAsk;   // "Siapa main?"
  float delay = 1.0f;

  void Start() override;
  void Choose(int index);

 private:
  void Say();
  Routine GoHome();
  bool going_ = false;
};

}  // namespace tunas
