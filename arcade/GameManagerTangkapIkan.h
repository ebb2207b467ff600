// The fish-catching game: the player moves between three lanes and catches what comes down them:
// fish (one each), bombs (the end), clocks (five more seconds) and stars (ten stars). One fish
// picture a game. Ten fish fill the meter; the next spawn tick brings five waves of fish from every
// spawn point and a big fish worth ten that ends the rain. Fish counts show as "x 12".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "arcade/TimedArcadeGame.h"
#include "platform/world/VectorPicture.h"

namespace tunas {

class Registry;

class GameManagerTangkapIkan : public TimedArcadeGame {
 public:
  static void Register(Registry& reg);
  static GameManagerTangkapIkan* Instance() { return instance_.get(); }

  Ref<GameObject> goPlayer;
  float offsetX = 100;
  Ref<Text> textGameOverFishCollected;
  int itemSpawnCounter = 0;
  int fishCollected = 0;
  Ref<Text> textFishCollected;
  std::vector<Ref<GameObject>> goSpawnPos;
  Ref<GameObject> prefabFishSpawn;
  Ref<GameObject> prefabBigFishSpawn;
  Ref<GameObject> prefabStarSpawn;
  Ref<GameObject> prefabBombSpawn;
  Ref<GameObject> prefabClockSpawn;
  std::shared_ptr<AudioClip> clipFish;
  std::shared_ptr<AudioClip> clipBigFish;
  std::shared_ptr<AudioClip> clipStar;
  std::shared_ptr<AudioClip> clipBomb;
  std::shared_ptr<AudioClip> clipClock;
  std::shared_ptr<AudioClip> clipNyum2;
  std::vector<std::shared_ptr<VectorPicture>> svgFish;
  int randFish = 0;
  std::vector<Ref<GameObject>> goSvgFishRelated;

  void Awake() override;
  void Start() override;
  // A big fish that got by uncaught still ends the rain, so the game never stands still.
  void Update() override;

  void CaptureFish();
  void CaptureBigFish();
  void CaptureBomb();
  void CaptureClock();
  void CaptureStar();
  void MoveLeft();
  void MoveRight();
  void SpawnItem();
  void SpawnFish(Vector2 spawnPos);
  void SpawnBomb(Vector2 spawnPos);
  void SpawnClock(Vector2 spawnPos);
  void SpawnStar(Vector2 spawnPos);
  void SpawnBigFish(Vector2 spawnPos);
  Routine IESpawnFrenzyFish();
  void SpawnWord(const std::string& word, Vector3 spawnPos);

 protected:
  int Result() const override { return fishCollected; }
  std::string Shown(int count) const override { return "x " + std::to_string(count); }
  Text* ResultLabel() const override { return textFishCollected.get(); }
  Text* GameOverResultLabel() const override { return textGameOverFishCollected.get(); }
  const char* ScoreKey() const override { return "High Score Tangkap Ikan"; }
  const char* NameKey() const override { return "High Score Name Tangkap Ikan"; }
  const char* SpawnCall() const override { return "SpawnItem"; }
  Routine FrenzyRoutine() override { return IESpawnFrenzyFish(); }
  void SpawnFrenzyWave() override;
  void SpawnFrenzyBigItem() override;

 private:
  GameObject* SpawnAt(const Ref<GameObject>& original, Vector2 spawnPos);
  GameObject* MakeBigFish(Vector2 spawnPos);
  Vector2 LocalPointAt(size_t index) const;
  // This game's fish picture, on an interface element or a world sprite.
  void ShowFish(GameObject* object) const;
  void Play(const std::shared_ptr<AudioClip>& clip) const;

  Ref<GameObject> bigFish_;
  bool bigFishOut_ = false;
  static inline Ref<GameManagerTangkapIkan> instance_;
};

}  // namespace tunas
