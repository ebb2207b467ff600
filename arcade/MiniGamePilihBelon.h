// The balloon-popping game: three wanted kinds shown at the top, a balloon of a random kind every
// second drifting left, +100 for a wanted one and -30 for any other, a small clock every tenth
// spawn, and a frenzy of one wanted kind that a big clock ends.
#pragma once
#include <string>
#include <vector>

#include "arcade/TimedArcadeGame.h"

namespace tunas {

class Registry;
class Transform;

class MiniGamePilihBelon : public TimedArcadeGame {
 public:
  static void Register(Registry& reg);
  static MiniGamePilihBelon* Instance() { return instance_.get(); }
  // Moves a balloon or a clock left by `movespeed` for each 60th of a second this frame took, so
  // the sky keeps its pace (and its spacing) on a slow browser or a 120 Hz screen.
  static void Drift(Transform& item, float movespeed);

  int totalBelonSpawn = 0;
  std::vector<Ref<GameObject>> prefabBelonWanted;
  std::vector<Ref<GameObject>> prefabBelonWantedDisplay;
  std::vector<Ref<GameObject>> prefabBelon;
  std::vector<Ref<GameObject>> goPoints;
  Ref<GameObject> prefabClockSpawn;
  Ref<GameObject> prefabBigClockSpawn;
  bool flagIsPlaying = true;
  Ref<Text> textGameOverTotalScore;
  int totalScore = 0;
  Ref<Text> textTotalScore;

  void Awake() override;
  void Start() override;

  void CorrectBelon();
  void CorrectBelonFrenzy();
  void WrongBelon();
  void CaptureBigClock();
  void GenerateBelonWanted();
  static void Shuffle(std::vector<Ref<GameObject>>& decklist);
  void GenerateBelon();
  void SpawnBelon(int index, Vector3 spawnPos);
  void SpawnBelonFrenzy(int index, Vector3 spawnPos);
  void SpawnClock(Vector3 spawnPos);
  void SpawnBigClock(Vector3 spawnPos);
  Routine IESpawnFrenzyBelon();
  void SpawnWord(const std::string& word, Vector3 spawnPos, Color32 color);

 protected:
  int Result() const override { return totalScore; }
  Text* ResultLabel() const override { return textTotalScore.get(); }
  Text* GameOverResultLabel() const override { return textGameOverTotalScore.get(); }
  const char* ScoreKey() const override { return "High Score Pecahkan Belon"; }
  const char* NameKey() const override { return "High Score Name Pecahkan Belon"; }
  const char* SpawnCall() const override { return "GenerateBelon"; }
  Routine FrenzyRoutine() override { return IESpawnFrenzyBelon(); }
  void PrepareFrenzy() override;
  void SpawnFrenzyWave() override;
  void SpawnFrenzyBigItem() override;

 private:
  GameObject* SpawnUnder(const Ref<GameObject>& original, Vector3 spawnPos);
  void SpawnBelonOfType(int index, Vector3 spawnPos, bool frenzy);
  Vector3 PointAt(size_t index) const;

  int frenzyKind_ = 0;
  static inline Ref<MiniGamePilihBelon> instance_;
};

}  // namespace tunas
