/*
 * Runs a deck of flash cards: flashCardIndex picks the card, and StartGenerator clears the last
 * one and builds the next according to learnType. The build goes on in coroutines: the picture,
 * then the syllables a second apart, then the whole word, which starts the countdown to the
 * confetti. While isLoaded is set, StartGenerator and both navigation methods return at once, so
 * two builds are not started over each other. Code that runs after a wait asks Current() again,
 * because the index may have moved in the meantime.
 */
#include "learning/GameManager.h"

#include "audio/PlayAudio.h"
#include "audio/PlayAudioAlphabet.h"
#include "learning/EffectSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/VectorPicture.h"

namespace tunas {
// Makes this object the one Instance() gives and hands it to CardVoices; a GameManager that wakes
// later takes over as the instance.
void GameManager::Awake() {
  instance_ = this;
  CardVoices::Provide(*this);
}

std::shared_ptr<AudioClip> GameManager::letterVoice() const {
  const FlashCard* card = Current();
  return card ? card->audioAlphabet : nullptr;
}

std::shared_ptr<AudioClip> GameManager::popVoice() const {
  const FlashCard* card = Current();
  return card ? card->audioPopup : nullptr;
}

// The card's first word is the one that is spoken, here and in syllableVoice.
std::shared_ptr<AudioClip> GameManager::wordVoice() const {
  const FlashCard* card = Current();
  return card && !card->words.empty() ? card->words.front().audioWord : nullptr;
}

// Counts from 0 and is checked against the list of clips, not of syllables, so a syllable without
// a clip gives null.
std::shared_ptr<AudioClip> GameManager::syllableVoice(size_t index) const {
  const FlashCard* card = Current();
  if (!card || card->words.empty() || index >= card->words.front().audioSukuKata.size()) return nullptr;
  return card->words.front().audioSukuKata[index];
}

// Gives null for an index outside the deck, an empty deck included, so callers test the pointer
// instead of the index. It points into flashCard and holds only as long as that list is not
// changed.
const GameManager::FlashCard* GameManager::Current() const {
  if (flashCardIndex < 0 || flashCardIndex >= static_cast<int>(flashCard.size())) return nullptr;
  return &flashCard[static_cast<size_t>(flashCardIndex)];
}

void GameManager::SetButtonActive(const Ref<GameObject>& button, bool active) {
  if (button) button->SetActive(active);
}

// The auto play button's third child is its "off" sign, shown while the flag is false. The deck
// size is made an int before 1 is taken off, so an empty deck gives -1 and does not wrap round;
// with one card or none, both buttons are hidden.
void GameManager::Update() {
  if (GameObject* off = GameObject::ChildOf(btnAutoPlay.get(), 2)) off->SetActive(!flagAutoPlay);
  // Only IsLoadedFinish shows the buttons; this only hides the one at an end of the deck.
  if (flashCardIndex >= static_cast<int>(flashCard.size()) - 1) SetButtonActive(btnNext, false);
  if (flashCardIndex <= 0) SetButtonActive(btnPrevious, false);
}

void GameManager::StartGenerator() {
  if (isLoaded) return;
  // Set before any building, so a second call during the coroutines is turned away at the test
  // above.
  isLoaded = true;
  SetButtonActive(btnNext, false);
  SetButtonActive(btnPrevious, false);
  DestroyAllChild();
  switch (learnType) {
    case LearnType::aplhabets:
      GenerateAlphabet();
      GenerateAlphabetPicture();
      break;
    case LearnType::numbers:
      GenerateNumber();
      // Number pictures come up one by one and need a coroutine; the other two types place a
      // single picture at once. All three paths end by starting IEGenerateSukuKata.
      StartCoroutine(IEGenerateNumberPicture());
      break;
    case LearnType::colors:
      GenerateColor();
      GenerateColorPicture();
      break;
  }
}

void GameManager::NextFlashCard() {
  // Tested before the index moves: StartGenerator would refuse the build while isLoaded is set,
  // and the index would then no longer match the card on show.
  if (isLoaded) return;
  if (flashCardIndex < static_cast<int>(flashCard.size()) - 1) {
    ++flashCardIndex;
    StartGenerator();
  }
}

void GameManager::PreviousFlashCard() {
  if (isLoaded) return;
  if (flashCardIndex > 0) {
    --flashCardIndex;
    StartGenerator();
  }
}

void GameManager::DestroyAllChild() {
  for (const Ref<GameObject>* parent : {&parentAlphabet, &parentPicture, &parentSukuKata, &parentWord}) {
    if (!*parent) continue;
    // The children are copied to a list of their own first, so that destroying them cannot disturb
    // the walk over children().
    std::vector<GameObject*> children;
    for (auto& c : (*parent)->children()) children.push_back(c.get());
    for (GameObject* c : children) Destroy(c);
  }
}

// Callers ask this before CreateElement because they read the template's position for its
// arguments, which happens before CreateElement can make its own null test.
bool GameManager::HasTemplate(const Ref<GameObject>& original, const char* field) {
  if (original) return true;
  Log::Error(std::string("GameManager: ") + field + " has no template; the card is shown without it");
  return false;
}

// The copy keeps the template's local rotation and goes under `parent`, or under none if that is
// not set. The result is null without a template.
GameObject* GameManager::CreateElement(const Ref<GameObject>& original, Vector3 position, const Ref<GameObject>& parent) {
  if (!original) {
    Log::Error("GameManager: a card element has no template");
    return nullptr;
  }
  return Object::Instantiate(original.get(), position, original->transform().localRotation,
                             parent ? &parent->transform() : nullptr);
}

// `child` is the label's place among the element's children: 1 in the letter and number template,
// 0 in the word template.
void GameManager::SetLabel(GameObject* element, size_t child, const std::string& text) {
  if (auto* label = GameObject::ComponentOf<Text>(GameObject::ChildOf(element, child))) label->text = text;
}

void GameManager::GenerateAlphabet() {
  const FlashCard* card = Current();
  if (!card || !HasTemplate(alphabetGo, "alphabetGo")) return;
  SetLabel(CreateElement(alphabetGo, alphabetGo->transform().position(), parentAlphabet), 1, card->alphabet);
}

// The number comes from the card's place in the deck, not from its data: index 4 is labelled "5".
void GameManager::GenerateNumber() {
  if (!HasTemplate(alphabetGo, "alphabetGo")) return;
  SetLabel(CreateElement(alphabetGo, alphabetGo->transform().position(), parentAlphabet), 1,
           std::to_string(flashCardIndex + 1));
}

void GameManager::GenerateColor() {
  const FlashCard* card = Current();
  if (!card || !HasTemplate(colorGo, "colorGo")) return;
  GameObject* swatch = CreateElement(colorGo, colorGo->transform().position(), parentAlphabet);
  if (auto* image = GameObject::ComponentOf<VectorImage>(GameObject::ChildOf(swatch, 0))) image->color = card->color;
}

GameObject* GameManager::CreatePicture(const FlashCard& card) {
  if (!HasTemplate(pictureGo, "pictureGo")) return nullptr;
  // The parent is required here, unlike in CreateElement, because the picture takes its position
  // from it.
  if (!parentPicture) {
    Log::Error("GameManager: parentPicture is not set; the card's picture has nowhere to go");
    return nullptr;
  }
  GameObject* element = CreateElement(pictureGo, parentPicture->transform().position(), parentPicture);
  if (auto* root = GameObject::ComponentOf<VectorImage>(element)) root->color = card.color;
  if (auto* picture = GameObject::ComponentOf<VectorImage>(GameObject::ChildOf(element, 1))) picture->sprite = card.picture;
  return element;
}

// Shows the card's picture, or its animated character in the same place, then starts the
// syllables. Colour cards use this path as well.
void GameManager::GenerateAlphabetPicture() {
  const FlashCard* card = Current();
  if (!card) return;
  GameObject* element = CreatePicture(*card);
  bool animated = static_cast<bool>(card->goAnimation);
  // The character is created without a parent, so DestroyAllChild does not reach it and it is
  // found by its tag. This must come before the new one is created, or the search could find that
  // one.
  if (GameObject* old = GameObject::FindWithTag(kCharacterTag)) Destroy(old);
  if (animated && element) {
    // The element stays to give the character its position, but its sprite is taken off so that
    // the two do not overlap.
    if (auto* picture = GameObject::ComponentOf<VectorImage>(GameObject::ChildOf(element, 1))) picture->sprite = nullptr;
    GameObject* character = Object::Instantiate(card->goAnimation.get(), element->transform().position(),
                                                card->goAnimation->transform().localRotation);
    character->tag = kCharacterTag;
  }
  StartCoroutine(IEGenerateSukuKata());
}

void GameManager::GenerateColorPicture() { GenerateAlphabetPicture(); }

void GameManager::GenerateNumberPicture() { StartCoroutine(IEGenerateNumberPicture()); }

Routine GameManager::IEGenerateNumberPicture() {
  int n = flashCardIndex + 1;
  for (int i = 0; i < n; ++i) {
    if (const FlashCard* card = Current()) CreatePicture(*card);
    co_await Wait(0.1f);
  }
  for (int i = 0; i < n; ++i) {
    // Relies on the pictures being the first n children of parentPicture, in the order they were
    // made.
    if (auto* tween = GameObject::ComponentOf<Tween>(GameObject::ChildOf(parentPicture.get(), static_cast<size_t>(i)))) tween->Play();
    if (i < n - 1) co_await Wait(1.0f);
  }
  StartCoroutine(IEGenerateSukuKata());
}

void GameManager::GenerateSukuKata() { StartCoroutine(IEGenerateSukuKata()); }

Routine GameManager::IEGenerateSukuKata() {
  const FlashCard* card = Current();
  // A card without words still goes through GenerateWord, so the confetti comes for it too.
  if (!card || card->words.empty()) {
    GenerateWord();
    Log::Info(kWordLogLine);
    co_return;
  }
  // Both loops fetch the card again and check i and j against it on each turn, because the wait
  // below lets other code change the index before the next syllable.
  for (size_t i = 0; (card = Current()) && i < card->words.size(); ++i) {
    size_t count = card->words[i].sukuKata.size();
    for (size_t j = 0; (card = Current()) && i < card->words.size() && j < card->words[i].sukuKata.size(); ++j) {
      GameObject* element = CreateElement(sukuKataGo, parentSukuKata ? parentSukuKata->transform().position() : Vector3{},
                                          parentSukuKata);
      if (auto* label = GameObject::ComponentOf<Text>(GameObject::ChildOf(element, 0))) {
        label->text = card->words[i].sukuKata[j];
        // Syllables alternate between the first two colours; with only one colour in the list, odd
        // ones fall back to it.
        if (!color.empty()) label->color = color[j % 2 < color.size() ? j % 2 : 0];
      }
      // Syllables 0, 1 and 2 get the types one, two and three by adding j, which needs those enum
      // values to stay in sequence. From the fourth on, the type is left as the template has it.
      if (auto* voice = GameObject::ComponentOf<PlayAudioAlphabet>(element); voice && j < 3)
        voice->audioType = static_cast<PlayAudioAlphabet::AudioType>(static_cast<int>(PlayAudioAlphabet::AudioType::syllable_one) + static_cast<int>(j));
      co_await Wait(1.0f);
    }
    // The cells share a width of 210: one syllable gets 210, two get 105 each and three get 70
    // each. More than three also get 70, so their row is wider.
    ChangeLayout(count == 1 ? 210.f : count == 2 ? 105.f : 70.f, 50.f);
  }
  GenerateWord();
  Log::Info(kWordLogLine);
}

// Builds the label by joining the syllables, so "bo" and "la" give "bola"; whatever `word` held
// before is replaced.
void GameManager::GenerateWord() {
  GameObject* element = CreateElement(wordGo, parentWord ? parentWord->transform().position() : Vector3{}, parentWord);
  if (flashCardIndex >= 0 && flashCardIndex < static_cast<int>(flashCard.size())) {
    for (Word& w : flashCard[static_cast<size_t>(flashCardIndex)].words) {
      w.word.clear();
      for (const auto& s : w.sukuKata) w.word += s;
      SetLabel(element, 0, w.word);
    }
  }
  // Started for every card, whether or not it has words: effect 0 appears four seconds after the
  // word.
  StartCoroutine(IESpawnParticleEffect(Vector3{0, 4, 0}, 4.0f, 0));
}

void GameManager::ChangeLayout(float x, float y) {
  if (auto* grid = GameObject::ComponentOf<GridLayoutGroup>(parentSukuKata.get())) grid->cellSize = {x, y};
}

void GameManager::PlayAudioClipAlphabet() {
  const FlashCard* card = Current();
  if (auto* player = GetComponent<PlayAudio>(); player && card) player->PlayAudioClip(card->audioAlphabet);
}

void GameManager::PlayAudioClipAlphabetAndWord() { StartCoroutine(IEPlayAudioClipAlphabetAndWord()); }

// Says the letter and, a second later, the first word. The card is looked up again after the wait,
// so the word belongs to whichever card is current by then.
Routine GameManager::IEPlayAudioClipAlphabetAndWord() {
  PlayAudioClipAlphabet();
  co_await Wait(1.0f);
  const FlashCard* card = Current();
  if (auto* player = GetComponent<PlayAudio>(); player && card && !card->words.empty())
    player->PlayAudioClip(card->words.front().audioWord);
}

void GameManager::ToggleAutoPlay() { flagAutoPlay = !flagAutoPlay; }

// Moves on at once, without AutoPlay's pause; NextFlashCard still refuses while isLoaded is set or
// at the last card.
void GameManager::CheckAutoPlay() {
  if (flagAutoPlay) NextFlashCard();
}

// Both checks return before spawnPosition is touched, so it keeps the place of the last effect
// that passed them.
void GameManager::SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex) {
  if (particleIndex < 0 || particleIndex >= static_cast<int>(ParticleEffectPrefabs.size())) {
    Log::Error("GameManager: no particle effect " + std::to_string(particleIndex) + " (the scene lists " +
               std::to_string(ParticleEffectPrefabs.size()) + ")");
    return;
  }
  if (!ParticleEffectPrefabs[static_cast<size_t>(particleIndex)]) {
    Log::Error("GameManager: particle effect " + std::to_string(particleIndex) + " has no template");
    return;
  }
  spawnPosition = positionInWorldToSpawn;
  auto i = static_cast<size_t>(particleIndex);
  // The lifetimes are matched to the templates by index; an effect beyond the end of that list
  // gets 0, which means it is not destroyed by time.
  EffectSpawner::Spawn(ParticleEffectPrefabs[i], i < ParticleEffectLifetimes.size() ? ParticleEffectLifetimes[i] : 0.f,
              positionInWorldToSpawn);
}

Routine GameManager::IESpawnParticleEffect(Vector3 positionInWorldToSpawn, float delay, int particleIndex) {
  co_await Wait(delay);
  SpawnParticleEffect(positionInWorldToSpawn, particleIndex);
  if (PlayAudio* player = PlayAudio::Instance()) player->PlayAudioClip(clipConfettiBlast);
}

// Five fireworks 0.3 seconds apart after a one-second pause, the first at about 1.3 seconds and
// the last at about 2.5. The float argument is not used.
Routine GameManager::IESpawnParticleEffect(float) {
  co_await Wait(1.0f);
  for (int k = 0; k < 5; ++k) {
    co_await Wait(0.3f);
    int count = static_cast<int>(ParticleEffectPrefabs.size());
    if (count < 2) co_return;  // the show needs a confetti and at least one firework
    Vector3 at{Random::Range(-2.0f, 2.0f), Random::Range(-4.0f, 4.0f), 0};
    // The range starts at 1 to leave out entry 0, the confetti that GenerateWord asks for.
    SpawnParticleEffect(at, Random::Range(1, count));
    if (PlayAudio* player = PlayAudio::Instance()) player->PlayAudioClip(clipFirework);
  }
}

void GameManager::Register(Registry& reg) {
  reg.enumeration<LearnType>("GameManager.LearnType")
      .value("aplhabets", LearnType::aplhabets)
      .value("numbers", LearnType::numbers)
      .value("colors", LearnType::colors);
  reg.record<Word>("GameManager.Word")
      .field<&Word::word>("word")
      .field<&Word::sukuKata>("sukuKata")
      .field<&Word::audioSukuKata>("audioSukuKata")
      .field<&Word::audioWord>("audioWord");
  reg.record<FlashCard>("GameManager.FlashCard")
      .field<&FlashCard::alphabet>("alphabet")
      .field<&FlashCard::color>("color")
      .field<&FlashCard::picture>("picture")
      .field<&FlashCard::audioAlphabet>("audioAlphabet")
      .field<&FlashCard::audioPopup>("audioPopup")
      .field<&FlashCard::words>("words")
      .field<&FlashCard::goAnimation>("goAnimation");
  // Two methods are called IESpawnParticleEffect, so the last entry needs its cast to pick the one
  // that takes a single float; the one with a position is not registered.
  reg.component<GameManager>("GameManager")
      .field<&GameManager::parentAlphabet>("parentAlphabet")
      .field<&GameManager::parentPicture>("parentPicture")
      .field<&GameManager::parentSukuKata>("parentSukuKata")
      .field<&GameManager::parentWord>("parentWord")
      .field<&GameManager::alphabetGo>("alphabetGo")
      .field<&GameManager::pictureGo>("pictureGo")
      .field<&GameManager::sukuKataGo>("sukuKataGo")
      .field<&GameManager::wordGo>("wordGo")
      .field<&GameManager::btnAutoPlay>("btnAutoPlay")
      .field<&GameManager::colorGo>("colorGo")
      .field<&GameManager::flashCardIndex>("flashCardIndex")
      .field<&GameManager::color>("color")
      .field<&GameManager::colorAlphabetBorder>("colorAlphabetBorder")
      .field<&GameManager::isLoaded>("isLoaded")
      .field<&GameManager::flagAutoPlay>("flagAutoPlay")
      .field<&GameManager::btnNext>("btnNext")
      .field<&GameManager::btnPrevious>("btnPrevious")
      .field<&GameManager::learnType>("learnType")
      .field<&GameManager::flashCard>("flashCard")
      .field<&GameManager::ParticleEffectLifetimes>("ParticleEffectLifetimes")
      .field<&GameManager::ParticleEffectPrefabs>("ParticleEffectPrefabs")
      .field<&GameManager::spawnPosition>("spawnPosition")
      .field<&GameManager::clipFirework>("clipFirework")
      .field<&GameManager::clipConfettiBlast>("clipConfettiBlast")
      .op<&GameManager::StartGenerator>("StartGenerator")
      .op<&GameManager::NextFlashCard>("NextFlashCard")
      .op<&GameManager::PreviousFlashCard>("PreviousFlashCard")
      .op<&GameManager::GenerateAlphabet>("GenerateAlphabet")
      .op<&GameManager::GenerateAlphabetPicture>("GenerateAlphabetPicture")
      .op<&GameManager::GenerateNumber>("GenerateNumber")
      .op<&GameManager::GenerateNumberPicture>("GenerateNumberPicture")
      .op<&GameManager::IEGenerateNumberPicture>("IEGenerateNumberPicture")
      .op<&GameManager::GenerateColor>("GenerateColor")
      .op<&GameManager::GenerateColorPicture>("GenerateColorPicture")
      .op<&GameManager::DestroyAllChild>("DestroyAllChild")
      .op<&GameManager::GenerateSukuKata>("GenerateSukuKata")
      .op<&GameManager::IEGenerateSukuKata>("IEGenerateSukuKata")
      .op<&GameManager::GenerateWord>("GenerateWord")
      .op<&GameManager::PlayAudioClipAlphabet>("PlayAudioClipAlphabet")
      .op<&GameManager::PlayAudioClipAlphabetAndWord>("PlayAudioClipAlphabetAndWord")
      .op<&GameManager::IEPlayAudioClipAlphabetAndWord>("IEPlayAudioClipAlphabetAndWord")
      .op<&GameManager::ToggleAutoPlay>("ToggleAutoPlay")
      .op<&GameManager::CheckAutoPlay>("CheckAutoPlay")
      .op<static_cast<Routine (GameManager::*)(float)>(&GameManager::IESpawnParticleEffect)>("IESpawnParticleEffect");
}

}  // namespace tunas
