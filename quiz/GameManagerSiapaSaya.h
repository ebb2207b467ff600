// The quiz scene's controller: a fixed number of questions of one kind, each built at random from
// the deck (a question card, or two letters in the before/after kinds, and a row of answer cards
// with the right one at a random place), judged by the cards' FlashCardID, then the game-over
// panel with one to three stars, confetti and fireworks. A quiz cannot be lost: a question stays
// until it is answered right, and wrong answers only lower the award.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class GameObject;
class PlayAudio;
class Registry;
class Text;
class VectorPicture;

class GameManagerSiapaSaya : public Component {
 public:
  enum class GameType {
    siapaSaya = 0,
    colorMatching = 1,
    smallAlphabet = 2,
    bigAlphabet = 3,
    hurufSebelum = 4,
    hurufSelepas = 5
  };

  struct FlashCard {
    std::string name;
    Color32 color{255, 255, 255, 255};
    std::shared_ptr<VectorPicture> picture;
    std::shared_ptr<AudioClip> audioAlphabet;
    std::shared_ptr<AudioClip> audioPopup;
  };

  static void Register(Registry& reg);
  // The quiz of the current scene, or nullptr outside a quiz.
  static GameManagerSiapaSaya* Instance() { return instance_.get(); }
  // The scene's shared voice player. The last PlayAudio made is usually an answer card's, gone with
  // its question, so when that one is gone any other live player of the scene stands in.
  static PlayAudio* Voice();

  Ref<GameObject> parentPicture;
  Ref<GameObject> parentSukuKata;
  Ref<GameObject> pictureGo;
  Ref<GameObject> sukuKataGo;
  std::vector<Ref<GameObject>> goQuestionPoint;
  int flashCardIndex = 0;
  std::vector<Color32> color;
  Color32 colorAlphabetBorder{255, 255, 255, 255};
  bool isLoaded = false;
  int totalSetOfAnswer = 3;
  std::vector<int> collectionOfAnswerUsed;
  Ref<GameObject> teacher;
  std::vector<std::shared_ptr<AudioClip>> clipCompliment;
  std::shared_ptr<AudioClip> clipSoalan;
  int score = 0;
  int totalQuestion = 10;
  int totalCurrentQuestion = 0;
  int totalWrongAnswer = 0;
  int totalCorrectAnswer = 0;
  int totalStar = 0;
  Ref<GameObject> panelGameOver;
  Ref<Text> textCurrentQuestion;
  std::vector<Ref<GameObject>> star;
  Ref<GameObject> starPrefab;
  std::shared_ptr<AudioClip> clipFirework;
  std::shared_ptr<AudioClip> clipConfettiBlast;
  GameType gameType = GameType::siapaSaya;
  std::vector<FlashCard> flashCard;
  int sebelumSelepasIndex = 0;
  int randSebelumSelepasLetterCase = 0;  // 0 upper case, 1 lower case
  std::vector<float> ParticleEffectLifetimes;
  std::vector<Ref<GameObject>> ParticleEffectPrefabs;
  Vector3 spawnPosition{};

  void Awake() override;
  void Start() override;

  // Flow and scoring.
  void StartGenerator();
  void DestroyAllChild();
  void ChangeLayout(float x, float y);
  void CorrectAnswerSiapaSaya();
  Routine PlayNextQuestion();
  void CalculateScore();
  Routine GameOver();
  void SpawnParticleEffect(Vector3 positionInWorldToSpawn, int particleIndex);
  Routine IESpawnParticleEffect();

  // Building, kind by kind.
  void GenerateSiapaSayaPicture();
  void GenerateColorMatchingPicture();
  void GenerateSmallAlphabetPicture();
  void GenerateSmallAlphabet();
  Routine IEGenerateHurufSebelumSelepasPicture();
  void GenerateHurufSebelumSelepas();
  Routine IEGenerateSiapaSayaMatch();
  Routine IEGenerateColorMatching();
  Routine IEGenerateSmallAlphabet();
  Routine IEGenerateHurufSebelumSelepas();
  void GenerateSiapaSayaMatch();
  void GenerateColorMatching();
  void GenerateHurufSebelumSelepasPicture();

  // Right answers, by the deck index of the card answered right.
  void CorrectAnswerSiapaSaya(int id);
  void CorrectAnswerColorMatching(int id);
  void CorrectAnswerAlphabetMatching(int id);
  void CorrectAnswerSebelumSelepas(int id);

  // Keeps one answer for the grown-ups' report: the deck index asked for and the one tapped.
  void KeepAnswer(int asked, int chosen) const;

 private:
  int DeckSize() const { return static_cast<int>(flashCard.size()); }
  const FlashCard* Entry(int index) const;
  // Palette entry `entry`, or nullptr when the palette is shorter.
  const Color32* Palette(size_t entry) const;
  // A card from `original` at the world position of `parent`, attached under it as its last child.
  GameObject* MakeCard(const Ref<GameObject>& original, const Ref<GameObject>& parent);
  // The question card of the one-card kinds, filled from entry flashCardIndex.
  GameObject* MakeQuestionCard();
  // The answer-card routine every kind shares; `target` is read when the routine starts.
  Routine BuildAnswers(int target);
  void FillAnswer(GameObject& card, int index);
  std::string InQuestionCase(const std::string& name) const;
  // The common end of every right answer: confetti, its sound, the count, then next or the end.
  void CorrectAnswerStep();
  // The card reactions shared by the handlers: the right card gets `onRight`, the others "wrong".
  template <class F>
  void ReactCards(int id, F&& onRight);
  void ReactQuestionCard(bool revealPicture);

  std::int64_t questionShownUs_ = 0;  // game time the current question began

  static inline Ref<GameManagerSiapaSaya> instance_;
};

}  // namespace tunas
