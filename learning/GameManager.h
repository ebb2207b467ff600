// The flash-card scene's controller. A card is built from the scene's deck: the letter, number or
// colour swatch; the picture (or an animated character in its place, or for numbers as many
// pictures as the number counts); then the syllables one a second and the whole word. Next and
// previous are locked while a card is built; the word element's presentation unlocks them
// (IsLoaded). Card timed routines read the current card afresh at each step.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "audio/CardVoices.h"
#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class GameObject;
class Registry;
class VectorPicture;

class GameManager : public Component, public CardVoices {
 public:
  enum class LearnType { aplhabets = 0, numbers = 1, colors = 2 };

  struct Word {
    std::string word;
    std::vector<std::string> sukuKata;
    std::vector<std::shared_ptr<AudioClip>> audioSukuKata;
    std::shared_ptr<AudioClip> audioWord;
  };

  struct FlashCard {
    std::string alphabet;
    Color32 color{255, 255, 255, 255};
    std::shared_ptr<VectorPicture> picture;
    std::shared_ptr<AudioClip> audioAlphabet;
    std::shared_ptr<AudioClip> audioPopup;
    std::vector<Word> words;
    Ref<GameObject> goAnimation;  // a template, or none
  };

  static constexpr const char* kCharacterTag = "Character Animation";
  static constexpr const char* kWordLogLine = "Generate lepas function generate word";

  static void Register(Registry& reg);
  // The scene's GameManager, or nullptr outside a flash-card scene.
  static GameManager* Instance() { return instance_.get(); }

  Ref<GameObject> parentAlphabet;
  Ref<GameObject> parentPicture;
  Ref<GameObject> parentSukuKata;
  Ref<GameObject> parentWord;
  Ref<GameObject> alphabetGo;
  Ref<GameObject> pictureGo;
  Ref<GameObject> sukuKataGo;
  Ref<GameObject> wordGo;
  Ref<GameObject> btnAutoPlay;
  Ref<GameObject> colorGo;
  int flashCardIndex = 0;
  std::vector<Color32> color;
  Color32 colorAlphabetBorder{255, 255, 255, 255};
  bool isLoaded = false;
  bool flagAutoPlay = false;
  Ref<GameObject> btnNext;
  Ref<GameObject> btnPrevious;
  LearnType learnType = LearnType::aplhabets;
  std::vector<FlashCard> flashCard;
  std::vector<float> ParticleEffectLifetimes;
  std::vector<Ref<GameObject>> ParticleEffectPrefabs;
  Vector3 spawnPosition{};
  std::shared_ptr<AudioClip> clipFirework;
  std::shared_ptr<AudioClip> clipConfettiBlast;

  void Awake() override;

  std::shared_ptr<AudioClip> letterVoice() const override;
  std::shared_ptr<AudioClip> wordVoice() const override;
  std::shared_ptr<AudioClip> syllableVoice(size_t index) const override;
  std::shared_ptr<AudioClip> popVoice() const override;
  void Update() override;

  // Navigation and building.
  void StartGenerator();
  void NextFlashCard();
  void PreviousFlashCard();
  void DestroyAllChild();
  void GenerateAlphabet();
  void GenerateAlphabetPicture();
  void GenerateNumber();
  void GenerateNumberPicture();
  Routine IEGenerateNumberPicture();
  void GenerateColor();
  void GenerateColorPicture();

  // Syllables, word and the closing effects.
  void GenerateSukuKata();
  Routine IEGenerateSukuKata();
  void GenerateWord();
  void ChangeLayout(float x, float y);

  // Voices.
  void PlayAudioClipAlphabet();
  void PlayAudioClipAlphabetAndWord();
  Routine IEPlayAudioClipAlphabetAndWord();

  // Auto play.
  void ToggleAutoPlay();
  void CheckAutoPlay();

  // Effects.
  void SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex);
  Routine IESpawnParticleEffect(Vector3 positionInWorldToSpawn, float delay, int particleIndex);
  Routine IESpawnParticleEffect(float delay);

 private:
  // The current card, or nullptr when the index is outside the deck.
  const FlashCard* Current() const;
  // A copy of `original` at `position` under `parent`, keeping its local values there.
  // False, with an error line naming the field, when the scene gave no template.
  static bool HasTemplate(const Ref<GameObject>& original, const char* field);
  GameObject* CreateElement(const Ref<GameObject>& original, Vector3 position, const Ref<GameObject>& parent);
  // A picture element tinted with the card's colour and showing its picture.
  GameObject* CreatePicture(const FlashCard& card);
  void SetLabel(GameObject* element, size_t child, const std::string& text);
  static void SetButtonActive(const Ref<GameObject>& button, bool active);

  static inline Ref<GameManager> instance_;
};

}  // namespace tunas
