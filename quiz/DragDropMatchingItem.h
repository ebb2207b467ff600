// The matching game's controller: reads the primary pointer every frame, picks up the source
// under a press, carries it by the point it was gripped at, and joins it to its destination as
// soon as that grip point passes over the destination with the same id (no release needed). A
// source let go anywhere else glides home through its FollowTarget. When every item is joined:
// three stars, the game-over panel with its stars, and fireworks. No timer, no score, no penalty.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tunas {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class MatchingItem;
class Registry;

class DragDropMatchingItem : public Component {
 public:
  static void Register(Registry& reg);

  bool startDraging = false;
  bool clickedOnDest = false;
  Ref<GameObject> currentMatchingItem;
  bool matchDone = false;
  Vector3 clickPoint{};
  Vector3 offset{};
  std::shared_ptr<AudioClip> youWin;
  Ref<AudioSource> audioSource;
  Ref<Animator> youWinAnimator;
  std::vector<Ref<GameObject>> star;
  Ref<GameObject> starPrefab;
  Ref<GameObject> panelGameOver;
  std::vector<std::shared_ptr<AudioClip>> clipCompliment;
  // A letter let go on another letter's place: this sounds and the letter's "shake" tween wobbles
  // it as it glides home.
  std::shared_ptr<AudioClip> clipWrongDrop;

  void Start() override;
  void Update() override;

  // What a press or a drag at a screen position (pixels, y down) touches.
  void RayCast2D(Vector3 pos);
  void CheckMatchDone();
  void GameOver();
  Routine AnimateStarCollected(int totalStar);
  Routine IESpawnParticleEffect();

 private:
  void PickUp(GameObject& source, Vector3 worldPoint);
  // The pointer went up: a source not joined goes home; the press is forgotten.
  void Release();
  // Keeps a drop for the grown-ups' report: right on its own place, wrong on another's.
  void KeepAnswer(const MatchingItem& source, const MatchingItem& destination) const;
  void Connect(GameObject& source, GameObject& destination);

  std::int64_t pickedUpUs_ = 0;  // game time of the current pick-up
  void PlayOnSource(const std::shared_ptr<AudioClip>& clip);
  void Praise(size_t entry);
  void SpawnEffect(Vector3 position, int particleIndex);
  static Vector3 WorldPoint(Vector3 screen);
};

}  // namespace tunas
