/*
 * Supplies the fish game's own rules to the shared timed arcade game, which calls back through the
 * protected overrides for spawns, waves and labels. Start sets up the shared rules, chooses the
 * fish picture and only then starts the timed calls. Each SpawnItem either gives way to a frenzy
 * or drops one item, and the Capture methods turn a catch into count, time, sound or the end of
 * the game. A frenzy's big fish is tracked by bigFish_ and bigFishOut_, so that its catch or its
 * disappearance ends the rain.
 */
#include "arcade/GameManagerTangkapIkan.h"

#include <algorithm>

#include "audio/PlayAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/SpriteRenderer.h"

namespace tunas {

// Instance() has nothing to give until this has run; a second manager would take the first one's
// place.
void GameManagerTangkapIkan::Awake() { instance_ = this; }

void GameManagerTangkapIkan::Start() {
  StartRules();
  // The upper end is excluded: four pictures give 0 to 3. The draw comes before any fish is shown,
  // because ShowFish reads randFish for the related pictures here and for every fish spawned
  // later.
  randFish = Random::Range(0, static_cast<int>(svgFish.size()));
  for (auto& related : goSvgFishRelated) ShowFish(related.get());
  StartCalls(1.0f);
}

void GameManagerTangkapIkan::Update() {
  // bigFishOut_ is needed beside the reference, because an empty bigFish_ alone also describes the
  // time before a big fish was made. Only a fish that was out and is now gone passes this test.
  if (!bigFishOut_ || bigFish_) return;
  bigFishOut_ = false;
  if (flagFrenzy && !flagGameOver) EndFrenzy();
}

void GameManagerTangkapIkan::Play(const std::shared_ptr<AudioClip>& clip) const {
  if (PlayAudio* voice = PlayAudio::Instance()) voice->PlayAudioClip(clip);
}

void GameManagerTangkapIkan::ShowFish(GameObject* object) const {
  // The range test also covers an empty svgFish: no index is below 0 entries, so the object keeps
  // the picture it has.
  if (!object || randFish < 0 || randFish >= static_cast<int>(svgFish.size())) return;
  const auto& picture = svgFish[static_cast<size_t>(randFish)];
  if (auto* image = object->GetComponent<VectorImage>())
    image->sprite = picture;
  else if (auto* sprite = object->GetComponent<SpriteRenderer>())
    sprite->sprite = picture;
}

void GameManagerTangkapIkan::CaptureFish() {
  ++fishCollected;
  ShowResult();
  // Only ordinary fish are counted this way; the big fish adds its ten to the total without this
  // call.
  CountGoodCatch();
  Play(clipFish);
}

void GameManagerTangkapIkan::CaptureBigFish() {
  // Cleared before the frenzy ends, so that Update does not take the caught fish's disappearance
  // for one that got away and end the frenzy again.
  bigFishOut_ = false;
  EndFrenzy();
  fishCollected += 10;
  ShowResult();
  Play(clipBigFish);
  Play(clipNyum2);
}

void GameManagerTangkapIkan::CaptureBomb() {
  GameOver();
  Play(clipBomb);
}

void GameManagerTangkapIkan::CaptureClock() {
  AddTime(5);
  Play(clipClock);
}

void GameManagerTangkapIkan::CaptureStar() { Play(clipStar); }

void GameManagerTangkapIkan::MoveLeft() {
  if (!goPlayer) return;
  Vector3& at = goPlayer->transform().localPosition;
  // With offsetX 100 and a start at 0, the first step gives -100; there the test fails and further
  // steps do nothing. MoveRight mirrors this, which keeps the player to -100, 0 and 100.
  if (at.x > -offsetX) at = Vector3{at.x - offsetX, at.y, 0};
}

void GameManagerTangkapIkan::MoveRight() {
  if (!goPlayer) return;
  Vector3& at = goPlayer->transform().localPosition;
  if (at.x < offsetX) at = Vector3{at.x + offsetX, at.y, 0};
}

void GameManagerTangkapIkan::SpawnItem() {
  // Counted before the frenzy test, so a tick that starts a frenzy uses up its turn. If that was
  // the sixth, the next tick is the seventh and still falls in the else branch, so the clock or
  // star comes late but is not lost.
  int c = ++itemSpawnCounter;
  if (StartFrenzyIfFull()) return;
  // Five ticks bring a fish (draws 0 to 7 of ten) or a bomb; the one after brings a clock (three
  // draws of four) or a star and starts the count again.
  if (c <= 5) {
    if (Random::Range(0, 10) < 8)
      SpawnFish(Vector2{0, 0});
    else
      SpawnBomb(Vector2{0, 0});
  } else {
    if (Random::Range(0, 4) < 3)
      SpawnClock(Vector2{0, 0});
    else
      SpawnStar(Vector2{0, 0});
    itemSpawnCounter = 0;
  }
}

Vector2 GameManagerTangkapIkan::LocalPointAt(size_t index) const {
  // A missing point gives (0, 0), which SpawnAt reads as "anywhere", so the item lands at a random
  // spawn point.
  if (index < goSpawnPos.size() && goSpawnPos[index]) return goSpawnPos[index]->transform().localPosition.xy();
  return Vector2{0, 0};
}

GameObject* GameManagerTangkapIkan::SpawnAt(const Ref<GameObject>& original, Vector2 spawnPos) {
  if (!original) {
    Log::Error("GameManagerTangkapIkan: an item template is missing");
    return nullptr;
  }
  Vector3 at{spawnPos.x, spawnPos.y, 0};
  // (0, 0) stands for "anywhere": a random spawn point, its local place as it is.
  if (spawnPos.x * spawnPos.x + spawnPos.y * spawnPos.y < 1e-10f && !goSpawnPos.empty()) {
    const Ref<GameObject>& point = Random::Element(goSpawnPos);
    if (point) at = point->transform().localPosition;
  }
  return Object::Instantiate(original.get(), at, transform().rotation(),
                             parentSpawn ? &parentSpawn->transform() : nullptr);
}

// SpawnAt gives null when the template is missing, and ShowFish passes over null.
void GameManagerTangkapIkan::SpawnFish(Vector2 spawnPos) { ShowFish(SpawnAt(prefabFishSpawn, spawnPos)); }

void GameManagerTangkapIkan::SpawnBomb(Vector2 spawnPos) { SpawnAt(prefabBombSpawn, spawnPos); }

void GameManagerTangkapIkan::SpawnClock(Vector2 spawnPos) { SpawnAt(prefabClockSpawn, spawnPos); }

void GameManagerTangkapIkan::SpawnStar(Vector2 spawnPos) { SpawnAt(prefabStarSpawn, spawnPos); }

void GameManagerTangkapIkan::SpawnBigFish(Vector2 spawnPos) { MakeBigFish(spawnPos); }

GameObject* GameManagerTangkapIkan::MakeBigFish(Vector2 spawnPos) {
  GameObject* big = SpawnAt(prefabBigFishSpawn, spawnPos);
  ShowFish(big);
  return big;
}

Routine GameManagerTangkapIkan::IESpawnFrenzyFish() { return FrenzyWaves(0.5f); }

void GameManagerTangkapIkan::SpawnFrenzyWave() {
  for (size_t i = 0; i < goSpawnPos.size(); ++i) SpawnFish(LocalPointAt(i));
}

void GameManagerTangkapIkan::SpawnFrenzyBigItem() {
  // Index 1 is the second spawn point. With only one point in the list this gives (0, 0), and the
  // random draw in SpawnAt can then only pick that one.
  bigFish_ = MakeBigFish(LocalPointAt(1));
  bigFishOut_ = static_cast<bool>(bigFish_);
}

void GameManagerTangkapIkan::SpawnWord(const std::string& word, Vector3 spawnPos) { MakeWord(word, spawnPos); }

void GameManagerTangkapIkan::Register(Registry& reg) {
  using G = GameManagerTangkapIkan;
  // The op name "SpawnItem" below is the same text that SpawnCall gives the base class, so the two
  // must change together.
  auto r = reg.component<G>("GameManagerTangkapIkan");
  r.field<&G::goPlayer>("goPlayer")
      .field<&G::offsetX>("offsetX")
      .field<&G::textGameOverFishCollected>("textGameOverFishCollected")
      .field<&G::itemSpawnCounter>("itemSpawnCounter")
      .field<&G::fishCollected>("fishCollected")
      .field<&G::textFishCollected>("textFishCollected")
      .field<&G::goSpawnPos>("goSpawnPos")
      .field<&G::prefabFishSpawn>("prefabFishSpawn")
      .field<&G::prefabBigFishSpawn>("prefabBigFishSpawn")
      .field<&G::prefabStarSpawn>("prefabStarSpawn")
      .field<&G::prefabBombSpawn>("prefabBombSpawn")
      .field<&G::prefabClockSpawn>("prefabClockSpawn")
      .field<&G::clipFish>("clipFish")
      .field<&G::clipBigFish>("clipBigFish")
      .field<&G::clipStar>("clipStar")
      .field<&G::clipBomb>("clipBomb")
      .field<&G::clipClock>("clipClock")
      .field<&G::clipNyum2>("clipNyum2")
      .field<&G::svgFish>("svgFish")
      .field<&G::randFish>("randFish")
      .field<&G::goSvgFishRelated>("goSvgFishRelated")
      .op<&G::CaptureFish>("CaptureFish")
      .op<&G::CaptureBigFish>("CaptureBigFish")
      .op<&G::CaptureBomb>("CaptureBomb")
      .op<&G::CaptureClock>("CaptureClock")
      .op<&G::CaptureStar>("CaptureStar")
      .op<&G::MoveLeft>("MoveLeft")
      .op<&G::MoveRight>("MoveRight")
      .op<&G::SpawnItem>("SpawnItem")
      .op<&G::IESpawnFrenzyFish>("IESpawnFrenzyFish");
  RegisterShared(r);
}

}  // namespace tunas
