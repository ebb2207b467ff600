// The letter and number collecting game: a word shown as a row of slots, one card at a time
// scrolling in from the right for the player to catch, a collectable star looping past, and the
// game-over panel with three stars once the word (or the ten numbers) is complete. There is no
// clock: a turn waits for its card to be caught. In the scene named kNumbersScene the cards carry
// 1 to 10 instead of the word's letters.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tunas {

class AudioClip;
class GameObject;
class Registry;

class MiniGameKumpulHuruf : public Component {
 public:
  static constexpr const char* kNumbersScene = "mini game kumpul nombor";
  // The area past the left edge that sends stars (and missed cards) back to the right.
  static constexpr const char* kLoopBackTag = "star end";
  static void Register(Registry& reg);
  // The game of the current scene, or nullptr outside it.
  static MiniGameKumpulHuruf* Instance() { return instance_.get(); }
  // How far a scrolling piece moves this frame: left, by the game's speed times `factor`
  // (nothing without a game).
  static Vector3 ScrollStep(float factor = 1.f);

  Ref<GameObject> parentQuestion;
  std::vector<std::string> setOfQuestionWords;
  std::string questionWord;
  std::vector<std::string> questionLetters;
  std::string currentQuestionLetter;
  std::vector<Ref<GameObject>> listOfQuestionGo;
  std::vector<std::shared_ptr<AudioClip>> clipHuruf;
  Ref<GameObject> parentAnswer;
  Ref<GameObject> flashCardAnswerPrefabs;
  std::vector<Ref<GameObject>> spawnAnswerPoints;
  int currentAnswerIndex = -1;
  std::shared_ptr<AudioClip> clipCollect;
  std::vector<std::shared_ptr<AudioClip>> clipCompliment;
  float propsSpeed = 1.5f;
  int totalQuestion = 10;
  int totalCurrentQuestion = 0;
  int totalCorrectAnswer = 0;
  int totalStar = 0;
  std::vector<Ref<GameObject>> star;
  Ref<GameObject> starCollectedPoints;
  Ref<GameObject> starCollectedPrefab;
  std::shared_ptr<AudioClip> clipCollectStar;
  Ref<GameObject> panelGameOver;
  bool flagGameOver = false;

  void Awake() override;
  void Start() override;

  void StartGenerator(float delay);
  Routine IEStartGenerator(float delay);
  void DestroyAllChild();
  void SpawnQuestion();
  void SpawnAnswer();
  Routine IESpawnAnswer();
  // Called by a card that touched the player.
  void CheckAnswer(const std::string& letter, int childIndex);
  void ChangeColor();
  void StarCollected(GameObject* go);
  Routine IEStarCollected(Ref<GameObject> go);
  void GameOver();
  Routine AnimateStarCollected(int totalStar);
  Routine IESpawnParticleEffect();
  void RepositionQuestion();
  static void ShufflePosition(GameObject& first, GameObject& second);

  // Where a card that scrolled past the player without being caught comes in again.
  Vector3 AnswerSpawnPosition() const;

 private:
  bool NumbersVariant() const;
  // The text the k-th catch (from 0) must carry; false, with a log line, when the content has none.
  bool LetterAt(int k, std::string& out) const;
  void SpawnStar();
  static void Effect(Vector3 where, int index);
  static void Play(const std::shared_ptr<AudioClip>& clip);
  // Keeps a catch for the grown-ups' report.
  void KeepAnswer(const std::string& caught) const;

  std::int64_t cardSpawnedUs_ = 0;  // game time the card in play appeared

  static inline Ref<MiniGameKumpulHuruf> instance_;
};

}  // namespace tunas
