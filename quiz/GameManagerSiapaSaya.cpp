/*
 * Runs a card quiz from the first question to the award. StartGenerator clears the old cards, puts
 * up a question and starts a coroutine that deals the answer row; a clicked FlashCardID then calls
 * one of the CorrectAnswer methods, which animates the cards and goes through CorrectAnswerStep to
 * the next question or the final score. The indexes flashCardIndex and sebelumSelepasIndex tie the
 * question, the answers and the judging together. The flag isLoaded is true while a question is
 * being built, so two builds never overlap.
 */
#include "quiz/GameManagerSiapaSaya.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "audio/PlayAudio.h"
#include "learning/EffectSpawner.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/AnswerLog.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/Camera.h"
#include "platform/world/VectorPicture.h"
#include "quiz/FlashCardID.h"
#include "rewards/StarManager.h"

namespace tunas {
namespace {

// A null colour leaves the image as it is, which lets callers pass a Palette entry that may not
// exist.
void Tint(GameObject* o, const Color32* c) {
  if (auto* image = GameObject::ComponentOf<VectorImage>(o); image && c) image->color = *c;
}

void SetText(GameObject* o, const std::string& text) {
  if (auto* label = GameObject::ComponentOf<Text>(o)) label->text = text;
}

// Takes a copy, so the deck's name keeps its own case. Conversion goes byte by byte, and the cast
// to unsigned char is needed because toupper and tolower are undefined for negative char values.
std::string Cased(std::string s, bool upper) {
  for (char& c : s)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The live children of a parent, taken before reactions change the list.
std::vector<GameObject*> CardsUnder(GameObject* parent) {
  // Cards already marked for destruction can still be in the list, so they are skipped; otherwise
  // the previous question's cards could react along with the new ones.
  std::vector<GameObject*> cards;
  if (!parent) return cards;
  for (auto& c : parent->children())
    if (!c->destroyRequested()) cards.push_back(c.get());
  return cards;
}

}  // namespace

// Prefers the current PlayAudio instance and searches the scene only when there is none. The
// result can still be null, so callers test it.
PlayAudio* GameManagerSiapaSaya::Voice() {
  if (PlayAudio* last = PlayAudio::Instance()) return last;
  return Object::FindObjectOfType<PlayAudio>();
}

// Set in Awake, ahead of Start, so the cards can reach the quiz through Instance. If a second quiz
// wakes, it takes the place of the first.
void GameManagerSiapaSaya::Awake() { instance_ = this; }

void GameManagerSiapaSaya::Start() { StartGenerator(); }

// Bounds-checked access to the deck: null for an index below 0 or at DeckSize and beyond. The
// pointer refers into flashCard, so it must not be kept across a change to that vector.
const GameManagerSiapaSaya::FlashCard* GameManagerSiapaSaya::Entry(int index) const {
  if (index < 0 || index >= DeckSize()) return nullptr;
  return &flashCard[static_cast<size_t>(index)];
}

const Color32* GameManagerSiapaSaya::Palette(size_t entry) const {
  return entry < color.size() ? &color[entry] : nullptr;
}

// ---- flow and scoring ------------------------------------------------------------------------

void GameManagerSiapaSaya::StartGenerator() {
  // A call made while a row is still being dealt does nothing. BuildAnswers clears the flag after
  // its last card, and only then can another question start.
  if (isLoaded) return;
  isLoaded = true;
  // Answer times are measured from here, so they include the time the cards take to appear.
  questionShownUs_ = Time::timeUs();
  DestroyAllChild();
  // One slot for each place in the answer row. The max keeps a negative total from turning into a
  // huge size. The zeros are not taken for deck index 0, because BuildAnswers reads only slots it
  // has already filled.
  collectionOfAnswerUsed.assign(static_cast<size_t>(std::max(totalSetOfAnswer, 0)), 0);
  switch (gameType) {
    case GameType::siapaSaya:
      GenerateSiapaSayaPicture();
      break;
    case GameType::colorMatching:
      GenerateColorMatchingPicture();
      break;
    case GameType::smallAlphabet:
    case GameType::bigAlphabet:
      GenerateSmallAlphabetPicture();
      break;
    case GameType::hurufSebelum:
    // These two kinds show their question letters one after the other, so the question itself
    // needs a coroutine; the other kinds put up one card at once.
    case GameType::hurufSelepas:
      StartCoroutine(IEGenerateHurufSebelumSelepasPicture());
      break;
  }
  ++totalCurrentQuestion;
  if (textCurrentQuestion)
    textCurrentQuestion->text = std::to_string(totalCurrentQuestion) + " / " + std::to_string(totalQuestion);
}

// Turns two deck indexes into a log entry that holds names rather than indexes. If either index is
// outside the deck, nothing is logged.
void GameManagerSiapaSaya::KeepAnswer(int asked, int chosen) const {
  const FlashCard* question = Entry(asked);
  const FlashCard* answer = Entry(chosen);
  if (!question || !answer) return;
  Answer a;
  a.game = SceneManager::GetActiveScene().name();
  switch (gameType) {
    case GameType::siapaSaya: a.topic = AnswerLog::kTopicWord; break;
    case GameType::colorMatching: a.topic = AnswerLog::kTopicColour; break;
    // The four letter kinds share one topic.
    default: a.topic = AnswerLog::kTopicLetter; break;
  }
  a.asked = question->name;
  a.chosen = answer->name;
  a.correct = asked == chosen;
  // Microseconds become whole milliseconds: 2,500,999 gives 2500. The value is capped before the
  // cast so that a very long wait cannot overflow 32 bits.
  a.ms = static_cast<std::int32_t>(std::min<std::int64_t>((Time::timeUs() - questionShownUs_) / 1000, INT32_MAX));
  AnswerLog::Add(std::move(a));
}

void GameManagerSiapaSaya::DestroyAllChild() {
  // Both parents are emptied, which also removes a right answer card that
  // CorrectAnswerSebelumSelepas moved from the answer row to the question's parent.
  for (GameObject* parent : {parentPicture.get(), parentSukuKata.get()})
    for (GameObject* card : CardsUnder(parent)) Destroy(card);
}

void GameManagerSiapaSaya::ChangeLayout(float x, float y) {
  if (auto* grid = GameObject::ComponentOf<GridLayoutGroup>(parentSukuKata.get())) grid->cellSize = {x, y};
}

// Unlike the overload that takes an id, this only moves on to the next question: no card reacts
// and no right answer is counted.
void GameManagerSiapaSaya::CorrectAnswerSiapaSaya() { StartCoroutine(PlayNextQuestion()); }

// The common end of every judged right answer. With totalQuestion at 5, the first four right
// answers lead to another question and the fifth to the score.
void GameManagerSiapaSaya::CorrectAnswerStep() {
  SpawnParticleEffect(Vector3{0, 4, 0}, 0);
  if (PlayAudio* voice = Voice()) voice->PlayAudioClip(clipConfettiBlast);
  ++totalCorrectAnswer;
  if (totalCorrectAnswer < totalQuestion) {
    StartCoroutine(PlayNextQuestion());
  } else {
    CalculateScore();
    // The fireworks and the game-over sequence started by CalculateScore run side by side as
    // separate coroutines.
    StartCoroutine(IESpawnParticleEffect());
  }
}

Routine GameManagerSiapaSaya::PlayNextQuestion() {
  // Leaves time for the right-answer tweens to be seen before StartGenerator destroys the cards.
  co_await Wait(2.5f);
  if (teacher) Tweens::Restart(*teacher, "dissapear");
  // A row of more than twelve cards is still being built after the pause; the next question
  // waits for it rather than being dropped by StartGenerator.
  while (isLoaded) co_await NextFrame();
  StartGenerator();
}

void GameManagerSiapaSaya::CalculateScore() {
  // No wrong answers give 3 stars, one to three give 2, and four or more give 1, so a finished
  // quiz earns at least one. Wrong clicks are added up over the whole quiz, not per question.
  totalStar = totalWrongAnswer == 0 ? 3 : totalWrongAnswer <= 3 ? 2 : 1;
  Log::Info("total wrong = " + std::to_string(totalWrongAnswer) + " , totalStar = " +
            std::to_string(totalStar) + " , total correct = " + std::to_string(totalCorrectAnswer) +
            " , total question solve " + std::to_string(totalCurrentQuestion));
  StartCoroutine(GameOver());
}

// Shows the panel after one second, then from the next second on one star per second, and adds the
// award to StarManager only after the last star. For 3 stars that is about 5 seconds in, so
// leaving the sequence earlier means the award has not been added yet.
Routine GameManagerSiapaSaya::GameOver() {
  co_await Wait(1.0f);
  if (panelGameOver) {
    panelGameOver->SetActive(true);
    Tweens::Play(*panelGameOver, "move in");
  }
  co_await Wait(1.0f);
  for (int i = 0; i < totalStar; ++i) {
    // A star missing from the panel is logged and still takes its second; the award added below
    // remains the full totalStar.
    if (GameObject* s = static_cast<size_t>(i) < star.size() ? star[static_cast<size_t>(i)].get() : nullptr) {
      s->SetActive(true);
      Tweens::Play(*s, "receive star");
      if (GameObject* holder = s->parent()) Tweens::Play(*holder, "rotate");
      if (PlayParticleEffect* effects = PlayParticleEffect::Instance())
        effects->SpawnParticleEffect(Canvas::CameraWorldPointOf(*s), 0);
    } else {
      Log::Error("GameManagerSiapaSaya: no award star " + std::to_string(i) + " on the game-over panel");
    }
    co_await Wait(1.0f);
  }
  if (StarManager* stars = StarManager::Instance())
    stars->IncreaseStar(totalStar);
  else
    Log::Error("GameManagerSiapaSaya: no StarManager in this scene; the award is not kept");
  // The fourth compliment clip is the closing one, so a shorter list ends without it.
  if (PlayAudio* voice = Voice(); voice && clipCompliment.size() > 3) voice->PlayAudioClip(clipCompliment[3]);
}

Routine GameManagerSiapaSaya::IESpawnParticleEffect() {
  // Five bursts at about 1.3, 1.6, 1.9, 2.2 and 2.5 seconds after the start.
  co_await Wait(1.0f);
  co_await Wait(0.3f);
  for (int k = 0; k < 5; ++k) {
    if (k > 0) co_await Wait(0.3f);
    int count = static_cast<int>(ParticleEffectPrefabs.size());
    if (count < 2) {
      Log::Error(
          "GameManagerSiapaSaya: the finale needs a firework after the confetti in ParticleEffectPrefabs");
      co_return;
    }
    float x = Random::Range(-2.0f, 2.0f);
    float y = Random::Range(-4.0f, 4.0f);
    // Effect 0 is the confetti used by CorrectAnswerStep, so the draw starts at 1. The upper bound
    // is exclusive: with 3 prefabs the result is 1 or 2. That is why fewer than 2 prefabs end the
    // finale above.
    SpawnParticleEffect(Vector3{x, y, 0}, Random::Range(1, count));
    if (PlayAudio* voice = Voice()) voice->PlayAudioClip(clipFirework);
  }
}

void GameManagerSiapaSaya::SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex) {
  if (particleIndex < 0 || particleIndex >= static_cast<int>(ParticleEffectPrefabs.size())) {
    Log::Error("GameManagerSiapaSaya: no effect " + std::to_string(particleIndex));
    return;
  }
  // Keeps the place of the latest effect in a registered field; an index that was refused leaves
  // it unchanged.
  spawnPosition = positionInWorldToSpawn;
  auto i = static_cast<size_t>(particleIndex);
  // The lifetimes run parallel to the prefabs by index, and a prefab without a matching entry is
  // passed 0.
  EffectSpawner::Spawn(ParticleEffectPrefabs[i],
                       i < ParticleEffectLifetimes.size() ? ParticleEffectLifetimes[i] : 0.f,
                       positionInWorldToSpawn);
}

// ---- building --------------------------------------------------------------------------------

GameObject* GameManagerSiapaSaya::MakeCard(const Ref<GameObject>& original, const Ref<GameObject>& parent) {
  // Both the template and the parent are required. Callers get null if either is missing and must
  // check before they use the card.
  if (!original || !parent) {
    Log::Error(std::string("GameManagerSiapaSaya: no ") + (original ? "parent" : "template") + " for a card");
    return nullptr;
  }
  return Object::Instantiate(original.get(), parent->transform().position(),
                             original->transform().localRotation, &parent->transform());
}

GameObject* GameManagerSiapaSaya::MakeQuestionCard() {
  if (DeckSize() == 0) {
    Log::Error("GameManagerSiapaSaya: the deck is empty");
    return nullptr;
  }
  GameObject* card = MakeCard(pictureGo, parentPicture);
  // Drawn afresh for each question, so the same entry can come up again. This index is both what
  // the card shows and what the answers are judged against.
  flashCardIndex = Random::Range(0, DeckSize());
  const FlashCard& entry = flashCard[static_cast<size_t>(flashCardIndex)];
  if (!card) return nullptr;
  // The child at index 1 carries the picture or the letter in question and answer cards alike, so
  // a card template must keep that child order.
  GameObject* inside = GameObject::ChildOf(card, 1);
  switch (gameType) {
    case GameType::siapaSaya:
      Tint(card, Palette(1));
      // Palette(0) colours the picture while the question is open; ReactQuestionCard changes it to
      // Palette(2) once the answer is right.
      Tint(inside, Palette(0));
      if (auto* picture = GameObject::ComponentOf<VectorImage>(inside)) picture->sprite = entry.picture;
      break;
    case GameType::colorMatching:
      Tint(card, &entry.color);
      Tint(inside, &entry.color);
      if (auto* picture = GameObject::ComponentOf<VectorImage>(inside)) picture->sprite = entry.picture;
      break;
    case GameType::smallAlphabet:
    case GameType::bigAlphabet:
      Tint(card, Palette(1));
      // The question has the opposite case to its answers: for an entry named "b", smallAlphabet
      // asks with "B" and FillAnswer offers "b", while bigAlphabet does the reverse.
      SetText(inside, Cased(entry.name, gameType == GameType::smallAlphabet));
      break;
    default:
      break;
  }
  if (auto* id = card->GetComponent<FlashCardID>()) id->id = flashCardIndex;
  return card;
}

void GameManagerSiapaSaya::GenerateSiapaSayaPicture() {
  // The answers are dealt only if the question card was made, since their target is the index
  // drawn along with it.
  if (MakeQuestionCard()) StartCoroutine(IEGenerateSiapaSayaMatch());
}

void GameManagerSiapaSaya::GenerateColorMatchingPicture() {
  if (MakeQuestionCard()) StartCoroutine(IEGenerateColorMatching());
}

void GameManagerSiapaSaya::GenerateSmallAlphabetPicture() {
  if (MakeQuestionCard()) GenerateSmallAlphabet();
}

void GameManagerSiapaSaya::GenerateSmallAlphabet() {
  if (PlayAudio* voice = Voice(); voice && clipSoalan) voice->PlayAudioClip(clipSoalan);
  StartCoroutine(IEGenerateSmallAlphabet());
}

// One draw per question sets the case for the question letters and the answers together: 0 gives
// upper case, 1 gives lower case.
std::string GameManagerSiapaSaya::InQuestionCase(const std::string& name) const {
  return Cased(name, randSebelumSelepasLetterCase == 0);
}

Routine GameManagerSiapaSaya::IEGenerateHurufSebelumSelepasPicture() {
  co_await Wait(0.1f);
  bool after = gameType == GameType::hurufSelepas;
  int n = DeckSize();
  // Two neighbouring letters are shown and a third is the answer, so a smaller deck has no valid
  // question.
  if (n < 3) {
    Log::Error("GameManagerSiapaSaya: the letters before and after need a deck of at least 3");
    co_return;
  }
  randSebelumSelepasLetterCase = Random::Range(0, 2);
  // The ranges keep all three letters inside the deck. With n = 26, "after" draws k from 0 to 23
  // and shows k and k + 1, with k + 2, at most 25, as the answer. "Before" draws k from 1 to 24
  // and shows the same pair, with k - 1, at least 0, as the answer.
  int k = after ? Random::Range(0, n - 2) : Random::Range(1, n - 1);
  flashCardIndex = k;
  co_await Wait(0.5f);
  for (int i = 0; i < 2; ++i) {
    GameObject* card = MakeCard(pictureGo, parentPicture);
    Tint(card, Palette(3));
    // Adds 0 on the first pass and 1 on the second, so the cards show k and then k + 1, and
    // flashCardIndex ends at k + 1.
    flashCardIndex += i;
    const FlashCard& entry = flashCard[static_cast<size_t>(flashCardIndex)];
    SetText(GameObject::ChildOf(card, 1), InQuestionCase(entry.name));
    // Of the three points, "after" fills 0 and 1 and leaves 2 as the gap, while "before" fills 1
    // and 2 and leaves 0. CorrectAnswerSebelumSelepas sends the right card to that same gap.
    size_t anchor = static_cast<size_t>(after ? i : i + 1);
    if (card && anchor < goQuestionPoint.size() && goQuestionPoint[anchor])
      Tweens::MoveTo(*card, goQuestionPoint[anchor]->transform().position(), 0.1f);
    else if (card)
      Log::Error("GameManagerSiapaSaya: no goQuestionPoint " + std::to_string(anchor));
    // Must be settled before GenerateHurufSebelumSelepas runs on the second pass, because the
    // answer row takes it as its target. With k = 5, "before" sets 4 here, and "after" sets 7 on
    // the next line, when flashCardIndex is already 6.
    if (!after && i == 0) sebelumSelepasIndex = flashCardIndex - 1;
    if (after && i == 1) sebelumSelepasIndex = flashCardIndex + 1;
    if (auto* id = GameObject::ComponentOf<FlashCardID>(card)) {
      id->id = flashCardIndex;
      id->clipAudio = entry.audioAlphabet;
    }
    if (i == 0)
      co_await Wait(0.5f);
    else
      GenerateHurufSebelumSelepas();
  }
}

void GameManagerSiapaSaya::GenerateHurufSebelumSelepas() {
  if (PlayAudio* voice = Voice(); voice && clipSoalan) voice->PlayAudioClip(clipSoalan);
  StartCoroutine(IEGenerateHurufSebelumSelepas());
}

// These wrappers are plain functions, so the target index is read when they are called and passed
// by value; a later change of the field does not alter a row being dealt.
Routine GameManagerSiapaSaya::IEGenerateSiapaSayaMatch() { return BuildAnswers(flashCardIndex); }
Routine GameManagerSiapaSaya::IEGenerateColorMatching() { return BuildAnswers(flashCardIndex); }
Routine GameManagerSiapaSaya::IEGenerateSmallAlphabet() { return BuildAnswers(flashCardIndex); }
Routine GameManagerSiapaSaya::IEGenerateHurufSebelumSelepas() { return BuildAnswers(sebelumSelepasIndex); }

void GameManagerSiapaSaya::GenerateSiapaSayaMatch() { StartCoroutine(IEGenerateSiapaSayaMatch()); }
void GameManagerSiapaSaya::GenerateColorMatching() { StartCoroutine(IEGenerateColorMatching()); }
void GameManagerSiapaSaya::GenerateHurufSebelumSelepasPicture() {
  StartCoroutine(IEGenerateHurufSebelumSelepasPicture());
}

// Deals the row one card at a time: the target goes into a random slot, and each other slot gets a
// different wrong entry from the deck.
Routine GameManagerSiapaSaya::BuildAnswers(int target) {
  int cards = totalSetOfAnswer;
  // Three answers or fewer get cells of 90 by 90, four or more get 100 by 100. The choice follows
  // totalSetOfAnswer even if the row is shortened below.
  ChangeLayout(cards <= 3 ? 90.f : 100.f, cards <= 3 ? 90.f : 100.f);
  // Drawing distinct answers from a deck smaller than the row would never end.
  if (cards > DeckSize()) {
    Log::Error("GameManagerSiapaSaya: " + std::to_string(cards) +
               " different answers need a deck of as many; it has " + std::to_string(DeckSize()));
    cards = DeckSize();
  }
  // Chosen before the loop, so every slot is equally likely to hold the right answer.
  int answerPosId = Random::Range(0, cards);
  for (int i = 0; i < cards; ++i) {
    GameObject* card = MakeCard(sukuKataGo, parentSukuKata);
    int index = target;
    if (i != answerPosId) {
      auto used = [&](int candidate) {
        for (int j = 0; j < i; ++j)
          if (collectionOfAnswerUsed[static_cast<size_t>(j)] == candidate) return true;
        return false;
      };
      // Draws again until the index is neither the target nor in an earlier slot. With a deck of
      // 4, target 2 in slot 1 and entry 0 in slot 0, slot 2 can take only 1 or 3. Since the row is
      // no longer than the deck, at least one index is left for each slot.
      do index = Random::Range(0, DeckSize());
      while (index == target || used(index));
    }
    if (card) {
      FillAnswer(*card, index);
      if (auto* id = card->GetComponent<FlashCardID>()) id->id = index;
    }
    // Recorded even when no card could be made, so later slots still see this index as used.
    collectionOfAnswerUsed[static_cast<size_t>(i)] = index;
    co_await Wait(0.2f);
  }
  // Reached after the pause that follows the last card, about 0.6 seconds into a row of three.
  // PlayNextQuestion waits for this before it starts another question.
  isLoaded = false;
}

void GameManagerSiapaSaya::FillAnswer(GameObject& card, int index) {
  const FlashCard* entry = Entry(index);
  if (!entry) return;
  GameObject* inside = GameObject::ChildOf(&card, 1);
  switch (gameType) {
    case GameType::siapaSaya:
    case GameType::colorMatching: {
      if (auto* picture = GameObject::ComponentOf<VectorImage>(inside)) picture->sprite = entry->picture;
      if (gameType == GameType::colorMatching) Tint(inside, &entry->color);
      // On picture cards the child at index 2 is the name label, with its background first and its
      // text second. The right-answer methods hide this label.
      GameObject* label = GameObject::ChildOf(&card, 2);
      Tint(GameObject::ChildOf(label, 0), &entry->color);
      SetText(GameObject::ChildOf(label, 1), entry->name);
      break;
    }
    case GameType::smallAlphabet:
      SetText(inside, Cased(entry->name, false));
      break;
    case GameType::bigAlphabet:
      SetText(inside, Cased(entry->name, true));
      break;
    case GameType::hurufSebelum:
    case GameType::hurufSelepas:
      SetText(inside, InQuestionCase(entry->name));
      // Only the right answer is given its letter's sound here; the other cards keep the clip
      // their template came with.
      if (index == sebelumSelepasIndex)
        if (auto* id = card.GetComponent<FlashCardID>()) id->clipAudio = entry->audioAlphabet;
      break;
  }
  Tint(&card, &entry->color);
}

// ---- right answers ---------------------------------------------------------------------------

template <class F>
void GameManagerSiapaSaya::ReactCards(int id, F&& onRight) {
  // Works on the list CardsUnder took beforehand, because onRight may move a card to another
  // parent and so change the row in mid-loop. A card without a FlashCardID is treated as wrong.
  for (GameObject* card : CardsUnder(parentSukuKata.get())) {
    auto* cardId = card->GetComponent<FlashCardID>();
    if (cardId && cardId->id == id) {
      onRight(*card);
    } else {
      Tweens::Pause(*card);
      Tweens::Play(*card, "wrong");
    }
  }
}

// Handles the single card that the picture and alphabet kinds use as their question; the before
// and after kinds show two letters and do not call this.
void GameManagerSiapaSaya::ReactQuestionCard(bool revealPicture) {
  GameObject* question = GameObject::ChildOf(parentPicture.get(), 0);
  if (!question) return;
  if (revealPicture) Tint(GameObject::ChildOf(question, 1), Palette(2));
  Tweens::Pause(*question);
  Tweens::Play(*question, "center");
}

// The card reactions come before CorrectAnswerStep, which counts the answer and starts the pause
// or the finale, so the tweens are already playing when that wait begins.
void GameManagerSiapaSaya::CorrectAnswerSiapaSaya(int id) {
  ReactQuestionCard(true);
  Tweens::PlayAll("scale out");
  if (teacher) Tweens::Restart(*teacher, "appear");
  ReactCards(id, [&](GameObject& card) {
    Tweens::Play(card, "move center");
    Tweens::Play(card, "correct");
    // Gives the right card the same Palette(1) tint as the question card, in place of its entry's
    // own colour.
    Tint(&card, Palette(1));
    if (GameObject* label = GameObject::ChildOf(&card, 2)) label->SetActive(false);
  });
  CorrectAnswerStep();
}

void GameManagerSiapaSaya::CorrectAnswerColorMatching(int id) {
  // The picture already shows in its entry's colour, so there is nothing to reveal.
  ReactQuestionCard(false);
  Tweens::PlayAll("scale out");
  if (teacher) Tweens::Restart(*teacher, "appear");
  ReactCards(id, [&](GameObject& card) {
    Tweens::Play(card, "move center");
    Tweens::Play(card, "correct");
    if (GameObject* label = GameObject::ChildOf(&card, 2)) label->SetActive(false);
  });
  CorrectAnswerStep();
}

void GameManagerSiapaSaya::CorrectAnswerAlphabetMatching(int id) {
  ReactQuestionCard(false);
  if (teacher) Tweens::Restart(*teacher, "appear");
  ReactCards(id, [&](GameObject& card) {
    Tweens::Play(card, "move center");
    Tweens::Play(card, "correct");
  });
  CorrectAnswerStep();
}

void GameManagerSiapaSaya::CorrectAnswerSebelumSelepas(int id) {
  if (teacher) Tweens::Restart(*teacher, "appear");
  // The gap lies before the two letters for hurufSebelum and after them for hurufSelepas.
  size_t anchor = gameType == GameType::hurufSebelum ? 0 : 2;
  ReactCards(id, [&](GameObject& card) {
    Tweens::Play(card, "correct");
    if (anchor >= goQuestionPoint.size() || !goQuestionPoint[anchor]) {
      Log::Error("GameManagerSiapaSaya: no goQuestionPoint " + std::to_string(anchor));
      // Leaves only the lambda: the card stays in the row, but CorrectAnswerStep below still
      // counts the answer and the quiz goes on.
      return;
    }
    // The answer row's grid places its cards every frame; the right card leaves it, where it
    // stands, to fly into the gap between the question letters.
    if (parentPicture) card.transform().SetParent(&parentPicture->transform(), true);
    Tweens::MoveTo(card, goQuestionPoint[anchor]->transform().position(), 1.0f);
  });
  CorrectAnswerStep();
}

// The strings are separate from the member names, so renaming a member in the code leaves its
// registered name unchanged.
void GameManagerSiapaSaya::Register(Registry& reg) {
  reg.enumeration<GameType>("GameManagerSiapaSaya.GameType")
      .value("siapaSaya", GameType::siapaSaya)
      .value("colorMatching", GameType::colorMatching)
      .value("smallAlphabet", GameType::smallAlphabet)
      .value("bigAlphabet", GameType::bigAlphabet)
      .value("hurufSebelum", GameType::hurufSebelum)
      .value("hurufSelepas", GameType::hurufSelepas);
  reg.record<FlashCard>("GameManagerSiapaSaya.FlashCard")
      .field<&FlashCard::name>("name")
      .field<&FlashCard::color>("color")
      .field<&FlashCard::picture>("picture")
      .field<&FlashCard::audioAlphabet>("audioAlphabet")
      .field<&FlashCard::audioPopup>("audioPopup");
  using G = GameManagerSiapaSaya;
  // CorrectAnswerSiapaSaya is registered twice under one name; the casts are needed because the
  // address of an overloaded method is ambiguous without a target type.
  reg.component<G>("GameManagerSiapaSaya")
      .field<&G::parentPicture>("parentPicture")
      .field<&G::parentSukuKata>("parentSukuKata")
      .field<&G::pictureGo>("pictureGo")
      .field<&G::sukuKataGo>("sukuKataGo")
      .field<&G::goQuestionPoint>("goQuestionPoint")
      .field<&G::flashCardIndex>("flashCardIndex")
      .field<&G::color>("color")
      .field<&G::colorAlphabetBorder>("colorAlphabetBorder")
      .field<&G::isLoaded>("isLoaded")
      .field<&G::totalSetOfAnswer>("totalSetOfAnswer")
      .field<&G::collectionOfAnswerUsed>("collectionOfAnswerUsed")
      .field<&G::teacher>("teacher")
      .field<&G::clipCompliment>("clipCompliment")
      .field<&G::clipSoalan>("clipSoalan")
      .field<&G::score>("score")
      .field<&G::totalQuestion>("totalQuestion")
      .field<&G::totalCurrentQuestion>("totalCurrentQuestion")
      .field<&G::totalWrongAnswer>("totalWrongAnswer")
      .field<&G::totalCorrectAnswer>("totalCorrectAnswer")
      .field<&G::totalStar>("totalStar")
      .field<&G::panelGameOver>("panelGameOver")
      .field<&G::textCurrentQuestion>("textCurrentQuestion")
      .field<&G::star>("star")
      .field<&G::starPrefab>("starPrefab")
      .field<&G::clipFirework>("clipFirework")
      .field<&G::clipConfettiBlast>("clipConfettiBlast")
      .field<&G::gameType>("gameType")
      .field<&G::flashCard>("flashCard")
      .field<&G::sebelumSelepasIndex>("sebelumSelepasIndex")
      .field<&G::randSebelumSelepasLetterCase>("randSebelumSelepasLetterCase")
      .field<&G::ParticleEffectLifetimes>("ParticleEffectLifetimes")
      .field<&G::ParticleEffectPrefabs>("ParticleEffectPrefabs")
      .field<&G::spawnPosition>("spawnPosition")
      .op<&G::StartGenerator>("StartGenerator")
      .op<&G::DestroyAllChild>("DestroyAllChild")
      .op<static_cast<void (G::*)()>(&G::CorrectAnswerSiapaSaya)>("CorrectAnswerSiapaSaya")
      .op<static_cast<void (G::*)(int)>(&G::CorrectAnswerSiapaSaya)>("CorrectAnswerSiapaSaya")
      .op<&G::CorrectAnswerColorMatching>("CorrectAnswerColorMatching")
      .op<&G::CorrectAnswerAlphabetMatching>("CorrectAnswerAlphabetMatching")
      .op<&G::CorrectAnswerSebelumSelepas>("CorrectAnswerSebelumSelepas")
      .op<&G::PlayNextQuestion>("PlayNextQuestion")
      .op<&G::CalculateScore>("CalculateScore")
      .op<&G::GameOver>("GameOver")
      .op<&G::IESpawnParticleEffect>("IESpawnParticleEffect")
      .op<&G::GenerateSiapaSayaPicture>("GenerateSiapaSayaPicture")
      .op<&G::GenerateColorMatchingPicture>("GenerateColorMatchingPicture")
      .op<&G::GenerateSmallAlphabetPicture>("GenerateSmallAlphabetPicture")
      .op<&G::GenerateSmallAlphabet>("GenerateSmallAlphabet")
      .op<&G::IEGenerateHurufSebelumSelepasPicture>("IEGenerateHurufSebelumSelepasPicture")
      .op<&G::GenerateHurufSebelumSelepas>("GenerateHurufSebelumSelepas")
      .op<&G::IEGenerateSiapaSayaMatch>("IEGenerateSiapaSayaMatch")
      .op<&G::IEGenerateColorMatching>("IEGenerateColorMatching")
      .op<&G::IEGenerateSmallAlphabet>("IEGenerateSmallAlphabet")
      .op<&G::IEGenerateHurufSebelumSelepas>("IEGenerateHurufSebelumSelepas")
      .op<&G::GenerateSiapaSayaMatch>("GenerateSiapaSayaMatch")
      .op<&G::GenerateColorMatching>("GenerateColorMatching")
      .op<&G::GenerateHurufSebelumSelepasPicture>("GenerateHurufSebelumSelepasPicture");
}

}  // namespace tunas
