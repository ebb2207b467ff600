/*
 * Prepares a round by writing into the collecting game on the same object. Awake does all of this,
 * ahead of the Start calls, and picks the numbers game when words is empty. Both ways build their
 * slots with MakeSlots and keep slots and voices in step, so that one index means the same letter
 * or number in both lists. Start only has the drawn word spoken after a delay.
 */
#include "arcade/KumpulHurufRound.h"

#include "arcade/MiniGameKumpulHuruf.h"
#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "prompts/ContentBag.h"
#include "prompts/GameLevel.h"

namespace tunas {

void KumpulHurufRound::Awake() {
  auto* game = GetComponent<MiniGameKumpulHuruf>();
  if (!game) {
    Log::Error("KumpulHurufRound: no MiniGameKumpulHuruf on " + gameObject()->name);
    return;
  }
  if (words.empty())
    SetUpNumbers(*game);
  else
    SetUpWord(*game);
}

void KumpulHurufRound::Start() {
  // The word is still empty in the numbers game and when Awake found no game, so nothing is said
  // then.
  if (!chosen_.word.empty()) StartCoroutine(IESayWord());
}

void KumpulHurufRound::SetUpWord(MiniGameKumpulHuruf& game) {
  // The words of the child's level; every word when the level has none.
  const int level = GameLevel::CurrentLevel();
  std::vector<int> pool;
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i].level == level) pool.push_back(static_cast<int>(i));
  // Awake comes here only with a non-empty words list, so after this fallback the pool has at
  // least one entry and the draw below has something to pick.
  if (pool.empty())
    for (size_t i = 0; i < words.size(); ++i) pool.push_back(static_cast<int>(i));
  // The level is part of the bag's name because the drawn numbers are positions in this level's
  // pool and would mean other words in another level's.
  std::vector<int> drawn = ContentBag::Draw(bagName + " " + std::to_string(level), static_cast<int>(pool.size()), 1);
  // Two steps of indexing: if the level's words stand at 3, 5 and 8, a draw of 1 picks pool entry
  // 5 and so words[5].
  chosen_ = words[static_cast<size_t>(pool[static_cast<size_t>(drawn.front())])];

  std::vector<std::string> letters;
  game.clipHuruf.clear();
  for (char c : chosen_.word) {
    letters.emplace_back(1, c);
    // 'A' gives 0 and 'C' gives 2. With 26 voices a small 'a' gives 32 and gets a null clip;
    // leaving the entry out would shift the voices of all later letters against their slots.
    int index = c - 'A';
    if (index >= 0 && index < static_cast<int>(letterVoices.size()))
      game.clipHuruf.push_back(letterVoices[static_cast<size_t>(index)]);
    else
      game.clipHuruf.push_back(nullptr);
  }
  game.setOfQuestionWords = {chosen_.word};
  game.listOfQuestionGo = MakeSlots(letters);
  if (picture && !game.listOfQuestionGo.empty()) {
    if (auto* sprite = picture->GetComponent<SpriteRenderer>()) sprite->sprite = chosen_.picture;
    // Four letters at spacing 1.4 put the first slot at -2.1 and the picture at -2.1 - 1.54 =
    // -3.64. Both are local positions, so they line up only while the two parents share one frame.
    Vector3 first = game.listOfQuestionGo.front()->transform().localPosition;
    picture->transform().localPosition = {first.x - slotSpacing * 1.1f, first.y, 0};
  }
}

void KumpulHurufRound::SetUpNumbers(MiniGameKumpulHuruf& game) {
  // Without a list of starts first_ keeps its initial 1.
  if (!numberStarts.empty()) first_ = Random::Element(numberStarts);
  const int last = first_ + numberCount - 1;
  // A start of 6 with five numbers ends at 10 and just fits; a start of 7 would end at 11 and is
  // refused.
  if (first_ < 1 || last > 10 || numberCount < 1) {
    Log::Error("KumpulHurufRound: the numbers " + std::to_string(first_) + " to " + std::to_string(last) +
               " do not fit in 1 to 10");
    // Puts firstNumber() back to 1; the game's own lists and counters have not been touched yet.
    first_ = 1;
    return;
  }
  std::vector<std::string> texts;
  for (int n = first_; n <= last; ++n) texts.push_back(std::to_string(n));
  // The game reads slot k - 1 and voice k - 1 for the number k, so the slots before the start stay empty.
  std::vector<Ref<GameObject>> slots(static_cast<size_t>(first_ - 1));
  for (Ref<GameObject>& slot : MakeSlots(texts)) slots.push_back(slot);
  game.listOfQuestionGo = slots;
  game.clipHuruf = numberVoices;
  // Its round ends when the count reaches the word's length: a word as long as the last number.
  game.setOfQuestionWords = {std::string(static_cast<size_t>(last), 'N')};
  // For the row 6 to 10 the count stands at 5 and the index at 4, the place of number 5. The word
  // is ten letters long, so five more right answers end the round.
  game.totalCorrectAnswer = first_ - 1;
  game.currentAnswerIndex = first_ - 2;
}

std::vector<Ref<GameObject>> KumpulHurufRound::MakeSlots(const std::vector<std::string>& texts) {
  std::vector<Ref<GameObject>> slots;
  // The empty list reaches the game as it is; SetUpWord tests for it before it reads the first
  // slot.
  if (!slotTemplate || !slotParent) {
    Log::Error("KumpulHurufRound: slots need slotTemplate and slotParent");
    return slots;
  }
  // Three texts give a middle of 1 and places -1.4, 0 and 1.4; four give 1.5 and places -2.1,
  // -0.7, 0.7 and 2.1.
  const float middle = (static_cast<float>(texts.size()) - 1) * 0.5f;
  for (size_t i = 0; i < texts.size(); ++i) {
    GameObject* slot = Object::Instantiate(slotTemplate.get(), &slotParent->transform());
    slot->transform().localPosition = {(static_cast<float>(i) - middle) * slotSpacing, 0, 0};
    if (GameObject* label = GameObject::ChildOf(slot, 1))
      if (auto* text = label->GetComponent<TextMesh>()) text->text = texts[i];
    slots.emplace_back(slot);
  }
  return slots;
}

void KumpulHurufRound::SayWord() {
  // Also registered as an op, so it can be called without the delay; a word with no voice stays
  // silent.
  if (PlayAudio* player = PlayAudio::Instance(); player && chosen_.audioWord) player->PlayAudioClip(chosen_.audioWord);
}

Routine KumpulHurufRound::IESayWord() {
  co_await Wait(wordDelay);
  SayWord();
}

void KumpulHurufRound::Register(Registry& reg) {
  using R = KumpulHurufRound;
  reg.record<Word>("KumpulHurufRound.Word")
      .field<&Word::word>("word")
      .field<&Word::picture>("picture")
      .field<&Word::audioWord>("audioWord")
      .field<&Word::level>("level");
  reg.component<R>("KumpulHurufRound")
      .field<&R::words>("words")
      .field<&R::letterVoices>("letterVoices")
      .field<&R::numberStarts>("numberStarts")
      .field<&R::numberCount>("numberCount")
      .field<&R::numberVoices>("numberVoices")
      .field<&R::slotTemplate>("slotTemplate")
      .field<&R::slotParent>("slotParent")
      .field<&R::slotSpacing>("slotSpacing")
      .field<&R::picture>("picture")
      .field<&R::wordDelay>("wordDelay")
      .field<&R::bagName>("bagName")
      .op<&R::SayWord>("SayWord");
}

}  // namespace tunas
