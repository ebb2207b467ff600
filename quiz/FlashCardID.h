// A quiz card: the deck index it stands for, whether it still takes answers, and the voice it says
// when pressed. The answer card's click is bound to the check of its scene's kind; a right answer
// closes the card for good, a wrong one counts at every click and shows on the card: its "shake"
// tween wobbles it and clipWrong sounds softly beside the "cuba lagi".
#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace tunas {

class AudioClip;
class GameManagerSiapaSaya;
class Registry;

class FlashCardID : public Component {
 public:
  static constexpr const char* kRightLogLine = "Betul";
  static constexpr const char* kWrongLogLine = "Salah";
  static void Register(Registry& reg);

  int id = 0;
  bool flagClick = true;
  std::shared_ptr<AudioClip> clipAudio;
  std::shared_ptr<AudioClip> clipWrong;

  void OnPointerDown(PointerEventData& data) override;

  void CheckAnswerSiapaSaya();
  void CheckAnswerColorMatching();
  void CheckAnswerAlphabetMatching();
  void CheckAnswerHurufSebelum();
  void CheckAnswerHurufSelepas();

 private:
  // Judges the card against the quiz's index `expected`; a right answer goes to `onRight`.
  template <class F>
  void Check(int GameManagerSiapaSaya::*expected, F&& onRight);
};

}  // namespace tunas
