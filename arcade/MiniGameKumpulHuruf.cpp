/*
 * Runs the collecting game as a chain of turns. Start spawns the star and opens the first turn;
 * IEStartGenerator counts it, waits, clears the old pieces, and has SpawnQuestion draw a word and
 * SpawnAnswer put out one card. A caught card comes back through CheckAnswer, which either opens
 * the next turn or calls GameOver. Two indexes must advance together: currentAnswerIndex picks the
 * letter a card carries, totalCorrectAnswer the letter that is wanted. flagGameOver is set once
 * and also stops the supply of stars.
 */
#include "arcade/MiniGameKumpulHuruf.h"

#include "arcade/CelebrationBurst.h"
#include "arcade/FlashCardKumpulHuruf.h"
#include "audio/PlayAudio.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/AnswerLog.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"
#include "rewards/StarManager.h"

namespace tunas {
namespace {

// Gives callers a single null to test for, whether the index is out of range or the reference at
// that place is empty.
GameObject* Entry(const std::vector<Ref<GameObject>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// The pointer leads into the list itself, so it holds only until the list changes; LetterAt copies
// the text out for that reason.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// A word's letters, one text each; a letter written in several UTF-8 bytes stays whole.
std::vector<std::string> LettersOf(const std::string& word) {
  std::vector<std::string> letters;
  for (char c : word) {
    // UTF-8 continuation bytes have the top bits 10. For "é" (C3 A9), C3 opens a new letter and A9
    // is joined to it. A continuation byte at the very start opens its own entry, since there is
    // no letter to join.
    bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && !letters.empty())
      letters.back() += c;
    else
      letters.emplace_back(1, c);
  }
  return letters;
}

// The live children of a parent, gathered before any is destroyed.
std::vector<GameObject*> LiveChildren(GameObject* parent) {
  std::vector<GameObject*> out;
  if (!parent) return out;
  for (auto& c : parent->children())
    if (!c->destroyRequested()) out.push_back(c.get());
  return out;
}

}  // namespace

Vector3 MiniGameKumpulHuruf::ScrollStep(float factor) {
  MiniGameKumpulHuruf* game = Instance();
  if (!game) return {};
  // With propsSpeed 1.5, a smoothed frame time of 0.02 s and factor 1, the step is 0.03 units to
  // the left.
  return Vector3{-1, 0, 0} * (Time::smoothDeltaTime() * game->propsSpeed * factor);
}

void MiniGameKumpulHuruf::Awake() { instance_ = this; }

void MiniGameKumpulHuruf::Start() {
  SpawnStar();
  StartCoroutine(IEStartGenerator(1));
}

bool MiniGameKumpulHuruf::NumbersVariant() const {
  return SceneManager::GetActiveScene().name() == kNumbersScene;
}

void MiniGameKumpulHuruf::SpawnStar() {
  // Without a star the letter game still runs; only the bonus is absent.
  if (!starCollectedPrefab || !starCollectedPoints) {
    Log::Error("MiniGameKumpulHuruf: no collectable star (starCollectedPrefab and starCollectedPoints)");
    return;
  }
  Object::Instantiate(starCollectedPrefab.get(), starCollectedPoints->transform().position(),
                      transform().rotation());
}

// ---- turns -----------------------------------------------------------------------------------

void MiniGameKumpulHuruf::StartGenerator(float delay) { StartCoroutine(IEStartGenerator(delay)); }

Routine MiniGameKumpulHuruf::IEStartGenerator(float delay) {
  // Both counters move before the wait. From their defaults of 0 and -1, the first turn is number
  // 1 and its card takes letter index 0. With totalQuestion at 10, the eleventh call ends the game
  // instead of opening a turn.
  ++totalCurrentQuestion;
  ++currentAnswerIndex;
  if (totalCurrentQuestion > totalQuestion) {
    GameOver();
    co_return;
  }
  // CheckAnswer passes 1 second here, longer than the 0.5 second flight of a caught card into its
  // slot. A delay below 0.5 would clear that card away before it lands.
  co_await Wait(delay);
  DestroyAllChild();
  SpawnQuestion();
}

void MiniGameKumpulHuruf::DestroyAllChild() {
  // Runs before SpawnQuestion, so the new card is not among the children cleared.
  for (GameObject* parent : {parentAnswer.get(), parentQuestion.get()})
    for (GameObject* child : LiveChildren(parent)) Destroy(child);
}

bool MiniGameKumpulHuruf::LetterAt(int k, std::string& out) const {
  if (const std::string* text = At(questionLetters, k)) {
    out = *text;
    return true;
  }
  Log::Error("MiniGameKumpulHuruf: \"" + questionWord + "\" has no letter " + std::to_string(k + 1) +
             (NumbersVariant() ? " among the ten numbers" : ""));
  return false;
}

void MiniGameKumpulHuruf::SpawnQuestion() {
  if (setOfQuestionWords.empty()) {
    Log::Error("MiniGameKumpulHuruf: setOfQuestionWords is empty");
    return;
  }
  // The word is drawn anew at every turn while totalCorrectAnswer carries over. After two catches,
  // a four-letter draw therefore asks for its third letter.
  int drawn = Random::Range(0, static_cast<int>(setOfQuestionWords.size()));
  questionWord = setOfQuestionWords[static_cast<size_t>(drawn)];
  questionLetters = LettersOf(questionWord);
  // Only the letters are replaced by "1" to "10"; questionWord keeps the drawn word, and
  // CheckAnswer still measures the game by its length.
  if (NumbersVariant()) {
    questionLetters.clear();
    for (int n = 1; n <= 10; ++n) questionLetters.push_back(std::to_string(n));
  }
  // A word too short for the letters already collected would leave the child without a card.
  if (!LetterAt(totalCorrectAnswer, currentQuestionLetter)) {
    GameOver();
    return;
  }
  SpawnAnswer();
}

void MiniGameKumpulHuruf::SpawnAnswer() { StartCoroutine(IESpawnAnswer()); }

Routine MiniGameKumpulHuruf::IESpawnAnswer() {
  GameObject* point = Entry(spawnAnswerPoints, 0);
  std::string letter;
  // Everything the card needs is checked before anything is created, so a badly set up scene logs
  // an error and leaves no half-made card behind.
  if (!flashCardAnswerPrefabs || !parentAnswer || !point) {
    Log::Error(
        "MiniGameKumpulHuruf: a card needs flashCardAnswerPrefabs, parentAnswer and spawnAnswerPoints[0]");
    co_return;
  }
  // No letter at this index means no card this turn; LetterAt has already logged why.
  if (!LetterAt(currentAnswerIndex, letter)) co_return;
  GameObject* card = Object::Instantiate(flashCardAnswerPrefabs.get(), point->transform().position(),
                                         transform().rotation(), &parentAnswer->transform());
  // KeepAnswer measures the reaction time from this moment, so it is set again for each new card.
  cardSpawnedUs_ = Time::timeUs();
  if (auto* flashCard = card->GetComponent<FlashCardKumpulHuruf>()) {
    flashCard->letter = letter;
    // CheckAnswer gets this index back and uses it to find the card among the children of
    // parentAnswer.
    flashCard->childIndex = 0;
  } else {
    Log::Error("MiniGameKumpulHuruf: the card template has no FlashCardKumpulHuruf");
  }
  // The visible letter is the card's second child. A template without a TextMesh there still
  // yields a card that can be caught, but its text is not set.
  if (GameObject* label = GameObject::ChildOf(card, 1); label && label->GetComponent<TextMesh>())
    label->GetComponent<TextMesh>()->text = letter;
  co_return;
}

// ---- catches ---------------------------------------------------------------------------------

void MiniGameKumpulHuruf::KeepAnswer(const std::string& caught) const {
  Answer a;
  a.game = SceneManager::GetActiveScene().name();
  a.topic = NumbersVariant() ? AnswerLog::kTopicNumber : AnswerLog::kTopicLetter;
  a.asked = currentQuestionLetter;
  a.chosen = caught;
  a.correct = caught == currentQuestionLetter;
  // Microseconds to milliseconds: a catch 2,500,000 µs after the card appeared is kept as 2500. A
  // card that scrolls round again is still timed from its first appearance.
  a.ms = static_cast<std::int32_t>((Time::timeUs() - cardSpawnedUs_) / 1000);
  AnswerLog::Add(std::move(a));
}

void MiniGameKumpulHuruf::CheckAnswer(const std::string& letter, int childIndex) {
  // Must come before anything else here: the record compares against currentQuestionLetter, which
  // a correct catch moves on to the next letter further down. Wrong catches are recorded too.
  KeepAnswer(letter);
  // A wrong catch changes no counter and starts no turn, so the same letter stays wanted.
  if (letter != currentQuestionLetter) {
    Log::Info("wrong");
    return;
  }
  Log::Info("correct");
  // After the increment, k is the number of catches and also the zero-based index of the next
  // letter. On the third catch k is 3: slot 2 is filled, clip 2 is played and letter 3 is wanted
  // next.
  int k = ++totalCorrectAnswer;
  // A negative childIndex means no card to move. The catch still counts and the game goes on,
  // without the flight and its effect.
  GameObject* card = childIndex >= 0 ? GameObject::ChildOf(parentAnswer.get(), static_cast<size_t>(childIndex)) : nullptr;
  if (card) {
    // Stops the tweens already running on the card, so they do not pull against the flight into
    // the slot.
    Tweens::Pause(*card);
    if (GameObject* slot = Entry(listOfQuestionGo, k - 1)) {
      // The card goes into its slot as it lands, so the slot shows green even for the last letter,
      // after which no turn clears the card away.
      Ref<MiniGameKumpulHuruf> self(this);
      // The callback runs half a second later, when the card or the game may be gone, so it holds
      // checked references instead of raw pointers.
      Ref<GameObject> landed(card);
      Tweens::MoveTo(*card, slot->transform().position(), 0.5f, 0, [self, landed] {
        if (landed) landed->SetActive(false);
        if (self) self->ChangeColor();
      });
    } else {
      Log::Error("MiniGameKumpulHuruf: no slot " + std::to_string(k) + " in listOfQuestionGo");
    }
    // With its collider off, the card cannot touch the player a second time and be counted twice
    // on its way to the slot.
    if (auto* box = card->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  }
  // The word's length decides the end: with four letters, catches 1 to 3 open a new turn and the
  // fourth finishes the game. The same length applies in the numbers scene, where ten characters
  // are needed to reach the tenth number.
  if (k < static_cast<int>(LettersOf(questionWord).size())) {
    if (LetterAt(k, currentQuestionLetter))
      StartCoroutine(IEStartGenerator(1));
    else
      GameOver();
  } else {
    GameOver();
  }
  if (card) Effect(card->transform().position(), 1);
  if (const auto* clip = At(clipHuruf, k - 1)) Play(*clip);
}

void MiniGameKumpulHuruf::ChangeColor() {
  // Takes the slot of the latest correct catch as counted now, not when the flight began. This
  // works because the next card appears only after the 1 second delay, when the 0.5 second flight
  // is over.
  GameObject* slot = Entry(listOfQuestionGo, totalCorrectAnswer - 1);
  if (!slot) return;
  if (auto* picture = slot->GetComponent<SpriteRenderer>()) picture->color = Color32{0, 210, 19, 255};
  if (GameObject* label = GameObject::ChildOf(slot, 1))
    if (auto* text = label->GetComponent<TextMesh>()) text->color = Color32{84, 84, 84, 255};
  Play(clipCollect);
  Effect(slot->transform().position(), 2);
}

void MiniGameKumpulHuruf::StarCollected(GameObject* go) {
  // The star is wrapped in a Ref because the routine uses it again after a wait, by which time it
  // may have been destroyed.
  StartCoroutine(IEStarCollected(Ref<GameObject>(go)));
}

Routine MiniGameKumpulHuruf::IEStarCollected(Ref<GameObject> go) {
  if (go) Effect(go->transform().position(), 0);
  Play(clipCollectStar);
  if (StarManager* stars = StarManager::Instance())
    stars->IncreaseStar(1);
  else
    Log::Error("MiniGameKumpulHuruf: no StarManager in this scene; the star is not kept");
  // The reward is given before this pause, so it is kept even if the star disappears meanwhile.
  co_await Wait(0.1f);
  if (go) Destroy(go.get());
  // Each collected star brings in the next one, which keeps the supply going without a timer; the
  // chain breaks once the game is over.
  if (!flagGameOver) SpawnStar();
}

// ---- the end ---------------------------------------------------------------------------------

void MiniGameKumpulHuruf::GameOver() {
  // Once only: a second call must not award the panel's stars again.
  if (flagGameOver) return;
  Log::Info("Game Over");
  // Set before the award and the routines below, so that a repeated call finds it and returns.
  flagGameOver = true;
  if (panelGameOver) panelGameOver->SetActive(true);
  totalStar = 3;
  // The stars are credited at once; the animation that follows only shows them, so leaving the
  // panel early loses nothing.
  if (StarManager* stars = StarManager::Instance())
    stars->IncreaseStar(totalStar);
  else
    Log::Error("MiniGameKumpulHuruf: no StarManager in this scene; the award is not kept");
  StartCoroutine(AnimateStarCollected(totalStar));
  StartCoroutine(IESpawnParticleEffect());
}

Routine MiniGameKumpulHuruf::AnimateStarCollected(int stars) {
  if (panelGameOver) {
    panelGameOver->SetActive(true);
    Tweens::Play(*panelGameOver, "move in");
  }
  // Lets the panel move in first. The three stars then appear at about 0.5, 1.5 and 2.5 seconds,
  // and the voices follow at 3.5.
  co_await Wait(0.5f);
  for (int i = 0; i < stars; ++i) {
    if (GameObject* s = Entry(star, i)) {
      s->SetActive(true);
      Tweens::Play(*s, "receive star");
      if (GameObject* holder = s->parent()) Tweens::Play(*holder, "rotate");
      // The award star sits on a canvas, so its place is converted to a world point before the
      // effect is spawned there.
      Effect(Canvas::CameraWorldPointOf(*s), 0);
    } else {
      Log::Error("MiniGameKumpulHuruf: no award star " + std::to_string(i) + " on the game-over panel");
    }
    // Also waited for a missing star, which keeps the rhythm of the others unchanged.
    co_await Wait(1.0f);
  }
  if (clipCompliment.size() < 4) {
    Log::Error("MiniGameKumpulHuruf: clipCompliment needs four voices");
    co_return;
  }
  // One of the first three voices is drawn at random, and the fourth is played along with it every
  // time.
  Play(clipCompliment[static_cast<size_t>(Random::Range(0, 3))]);
  Play(clipCompliment[3]);
}

Routine MiniGameKumpulHuruf::IESpawnParticleEffect() { return CelebrationBurst::Run(3, 8); }

// ---- layout ----------------------------------------------------------------------------------

void MiniGameKumpulHuruf::RepositionQuestion() {
  std::vector<GameObject*> slots;
  for (auto& slot : listOfQuestionGo)
    if (slot) slots.push_back(slot.get());
  if (slots.empty()) return;
  // Each slot is moved relative to where it stands, so the offsets add up if this is called again.
  // Three slots all at x = 0 go to 0, 1.4 and 2.8.
  for (size_t i = 0; i < slots.size(); ++i)
    slots[i]->transform().Translate({1.4f * static_cast<float>(i), 0, 0});
  // Half the distance from first to last is taken off each slot. In that example the width is 2.8,
  // so the slots end at -1.4, 0 and 1.4, centred on their starting point.
  float width = slots.back()->transform().position().x - slots.front()->transform().position().x;
  for (GameObject* slot : slots) {
    Vector3 p = slot->transform().position();
    slot->transform().SetPosition({p.x - width * 0.5f, p.y, 0});
  }
}

void MiniGameKumpulHuruf::ShufflePosition(GameObject& first, GameObject& second) {
  // Both positions are read before either is written; otherwise the second object would be given
  // back its own place.
  Vector3 a = first.transform().position();
  Vector3 b = second.transform().position();
  first.transform().SetPosition(b);
  second.transform().SetPosition({a.x, a.y, 0});
}

Vector3 MiniGameKumpulHuruf::AnswerSpawnPosition() const {
  GameObject* point = Entry(spawnAnswerPoints, 0);
  // Without a spawn point the answer is the origin, so the caller needs no null check.
  return point ? point->transform().position() : Vector3{};
}

// ---- helpers ---------------------------------------------------------------------------------

void MiniGameKumpulHuruf::Effect(Vector3 where, int index) {
  if (PlayParticleEffect* effects = PlayParticleEffect::Instance())
    effects->SpawnParticleEffect(where, index);
}

void MiniGameKumpulHuruf::Play(const std::shared_ptr<AudioClip>& clip) {
  if (PlayAudio* voice = PlayAudio::Instance()) voice->PlayAudioClip(clip);
}

void MiniGameKumpulHuruf::Register(Registry& reg) {
  using G = MiniGameKumpulHuruf;
  reg.component<G>("MiniGameKumpulHuruf")
      .field<&G::parentQuestion>("parentQuestion")
      .field<&G::setOfQuestionWords>("setOfQuestionWords")
      .field<&G::questionWord>("questionWord")
      .field<&G::questionLetters>("questionLetters")
      .field<&G::currentQuestionLetter>("currentQuestionLetter")
      .field<&G::listOfQuestionGo>("listOfQuestionGo")
      .field<&G::clipHuruf>("clipHuruf")
      .field<&G::parentAnswer>("parentAnswer")
      .field<&G::flashCardAnswerPrefabs>("flashCardAnswerPrefabs")
      .field<&G::spawnAnswerPoints>("spawnAnswerPoints")
      .field<&G::currentAnswerIndex>("currentAnswerIndex")
      .field<&G::clipCollect>("clipCollect")
      .field<&G::clipCompliment>("clipCompliment")
      .field<&G::propsSpeed>("propsSpeed")
      .field<&G::totalQuestion>("totalQuestion")
      .field<&G::totalCurrentQuestion>("totalCurrentQuestion")
      .field<&G::totalCorrectAnswer>("totalCorrectAnswer")
      .field<&G::totalStar>("totalStar")
      .field<&G::star>("star")
      .field<&G::starCollectedPoints>("starCollectedPoints")
      .field<&G::starCollectedPrefab>("starCollectedPrefab")
      .field<&G::clipCollectStar>("clipCollectStar")
      .field<&G::panelGameOver>("panelGameOver")
      .field<&G::flagGameOver>("flagGameOver")
      .op<&G::StartGenerator>("StartGenerator")
      .op<&G::IEStartGenerator>("IEStartGenerator")
      .op<&G::DestroyAllChild>("DestroyAllChild")
      .op<&G::SpawnQuestion>("SpawnQuestion")
      .op<&G::SpawnAnswer>("SpawnAnswer")
      .op<&G::IESpawnAnswer>("IESpawnAnswer")
      .op<&G::ChangeColor>("ChangeColor")
      .op<&G::StarCollected>("StarCollected")
      .op<&G::GameOver>("GameOver")
      .op<&G::AnimateStarCollected>("AnimateStarCollected")
      .op<&G::IESpawnParticleEffect>("IESpawnParticleEffect")
      .op<&G::RepositionQuestion>("RepositionQuestion");
}

}  // namespace tunas
