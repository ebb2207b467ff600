/*
 * Lets a quiz card speak when pressed and judges it when clicked. The public checks differ only in
 * which quiz index they compare with and which reaction they start; all go through Check, which
 * records the answer, plays the sounds and either closes the card and hands over to the quiz or
 * adds to its wrong count. The quiz must be awake before a click arrives, and must have set the
 * card's id.
 */
#include "quiz/FlashCardID.h"

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "quiz/GameManagerSiapaSaya.h"

namespace tunas {

void FlashCardID::OnPointerDown(PointerEventData&) {
  if (!clipAudio) return;
  if (PlayAudio* voice = GameManagerSiapaSaya::Voice()) voice->PlayAudioClip(clipAudio);
}

// The pointer to member is read at the click, so the card is compared with the question now on
// show. With an expected index of 4, card 4 is right and card 2 adds one wrong answer.
template <class F>
void FlashCardID::Check(int GameManagerSiapaSaya::*expected, F&& onRight) {
  if (!flagClick) return;
  GameManagerSiapaSaya* quiz = GameManagerSiapaSaya::Instance();
  if (!quiz) {
    Log::Error("FlashCardID: no quiz in this scene to answer");
    return;
  }
  auto* player = GetComponent<PlayAudio>();
  // Recorded ahead of the branch, so right and wrong answers both reach the log.
  quiz->KeepAnswer(quiz->*expected, id);
  if (id == quiz->*expected) {
    flagClick = false;
    Log::Info(kRightLogLine);
    if (player) player->PlayAudioClipJingle();
    onRight(*quiz, id);
  } else {
    Log::Info(kWrongLogLine);
    // A card without a PlayAudio stays silent but is still scored.
    if (player) player->PlayAudioClipCubaLagi();
    if (player) player->PlayAudioClip(clipWrong);
    Tweens::Restart(*gameObject(), "shake");
    ++quiz->totalWrongAnswer;
  }
}

void FlashCardID::CheckAnswerSiapaSaya() {
  Check(&GameManagerSiapaSaya::flashCardIndex,
        [](GameManagerSiapaSaya& q, int i) { q.CorrectAnswerSiapaSaya(i); });
}

void FlashCardID::CheckAnswerColorMatching() {
  Check(&GameManagerSiapaSaya::flashCardIndex,
        [](GameManagerSiapaSaya& q, int i) { q.CorrectAnswerColorMatching(i); });
}

void FlashCardID::CheckAnswerAlphabetMatching() {
  Check(&GameManagerSiapaSaya::flashCardIndex,
        [](GameManagerSiapaSaya& q, int i) { q.CorrectAnswerAlphabetMatching(i); });
}

void FlashCardID::CheckAnswerHurufSebelum() {
  Check(&GameManagerSiapaSaya::sebelumSelepasIndex,
        [](GameManagerSiapaSaya& q, int i) { q.CorrectAnswerSebelumSelepas(i); });
}

void FlashCardID::CheckAnswerHurufSelepas() {
  Check(&GameManagerSiapaSaya::sebelumSelepasIndex,
        [](GameManagerSiapaSaya& q, int i) { q.CorrectAnswerSebelumSelepas(i); });
}

void FlashCardID::Register(Registry& reg) {
  reg.component<FlashCardID>("FlashCardID")
      .field<&FlashCardID::id>("id")
      .field<&FlashCardID::flagClick>("flagClick")
      .field<&FlashCardID::clipAudio>("clipAudio")
      .field<&FlashCardID::clipWrong>("clipWrong")
      .op<&FlashCardID::CheckAnswerSiapaSaya>("CheckAnswerSiapaSaya")
      .op<&FlashCardID::CheckAnswerColorMatching>("CheckAnswerColorMatching")
      .op<&FlashCardID::CheckAnswerAlphabetMatching>("CheckAnswerAlphabetMatching")
      .op<&FlashCardID::CheckAnswerHurufSebelum>("CheckAnswerHurufSebelum")
      .op<&FlashCardID::CheckAnswerHurufSelepas>("CheckAnswerHurufSelepas");
}

}  // namespace tunas
