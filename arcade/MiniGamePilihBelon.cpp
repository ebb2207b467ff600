/*
 * Supplies the balloon side of a timed arcade game: what is spawned, what is wanted and what a
 * catch is worth. GenerateBelonWanted shuffles prefabBelon and makes its first three kinds the
 * wanted ones; GenerateBelon then sends out a balloon or a clock from a random point, and
 * SpawnBelonOfType marks the balloons whose id matches a wanted kind. The order of prefabBelon is
 * shared state: a frenzy picks its kind from the same first three places, so reshuffling must go
 * together with choosing the wanted kinds again.
 */
#include "arcade/MiniGamePilihBelon.h"

#include <utility>

#include "arcade/FlashCardPecahkanBuih.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/TextMesh.h"

namespace tunas {

void MiniGamePilihBelon::Drift(Transform& item, float movespeed) {
  constexpr float kFramesPerSecond = 60;
  Vector3 at = item.position();
  // Movespeed 0.01 on a frame of 1/30 s gives 0.01 × 1/30 × 60 = 0.02 units, the same as two
  // frames of 1/60 s.
  item.SetPosition(Vector3{at.x - movespeed * Time::deltaTime() * kFramesPerSecond, at.y, 0});
}

void MiniGamePilihBelon::Awake() { instance_ = this; }

void MiniGamePilihBelon::Start() {
  StartRules();
  StartCalls(0.0f);
  GenerateBelonWanted();
}

void MiniGamePilihBelon::CorrectBelon() {
  totalScore += 100;
  ShowResult();
  // Unlike CorrectBelonFrenzy, a normal catch is also reported through CountGoodCatch; catches
  // made in a frenzy only score.
  CountGoodCatch();
}

void MiniGamePilihBelon::CorrectBelonFrenzy() {
  totalScore += 100;
  ShowResult();
}

void MiniGamePilihBelon::WrongBelon() {
  // There is no lower limit: a wrong balloon at 0 points leaves -30.
  totalScore -= 30;
  ShowResult();
}

void MiniGamePilihBelon::CaptureBigClock() { EndFrenzy(); }

void MiniGamePilihBelon::GenerateBelonWanted() {
  Shuffle(prefabBelon);
  for (size_t i = 0; i < 3; ++i) {
    if (i >= prefabBelon.size()) {
      Log::Error("MiniGamePilihBelon: fewer than three balloon kinds");
      return;
    }
    // Only existing places are filled, so prefabBelonWanted must already have three entries for
    // all three kinds to count as wanted.
    if (i < prefabBelonWanted.size()) prefabBelonWanted[i] = prefabBelon[i];
    // A missing display skips only the picture; the kind itself has already been stored as wanted.
    if (i >= prefabBelonWantedDisplay.size() || !prefabBelonWantedDisplay[i] || !prefabBelon[i]) continue;
    auto* shown = prefabBelonWantedDisplay[i]->GetComponent<SpriteRenderer>();
    auto* kind = prefabBelon[i]->GetComponent<SpriteRenderer>();
    if (shown && kind) {
      shown->sprite = kind->sprite;
      shown->picture = kind->picture;
    }
  }
}

void MiniGamePilihBelon::Shuffle(std::vector<Ref<GameObject>>& decklist) {
  int n = static_cast<int>(decklist.size());
  // Each place is swapped with a randomly drawn one, possibly itself. The list is changed in
  // place, so indexes into it mean different kinds afterwards.
  for (int i = 0; i < n; ++i) std::swap(decklist[static_cast<size_t>(i)], decklist[static_cast<size_t>(Random::Range(0, n))]);
}

void MiniGamePilihBelon::GenerateBelon() {
  // Counted before the frenzy check, so a call that starts a frenzy uses up a number although it
  // spawns nothing itself.
  ++totalBelonSpawn;
  int kind = Random::Range(0, static_cast<int>(prefabBelon.size()));
  int point = Random::Range(0, static_cast<int>(goPoints.size()));
  if (StartFrenzyIfFull()) return;
  Vector3 p = PointAt(static_cast<size_t>(point));
  // Spawns 10, 20, 30 and so on are clocks; the kind drawn above is then not used.
  if (totalBelonSpawn % 10 == 0)
    SpawnClock(p);
  else
    SpawnBelon(kind, p);
}

Vector3 MiniGamePilihBelon::PointAt(size_t index) const {
  if (index < goPoints.size() && goPoints[index]) return goPoints[index]->transform().position();
  return Vector3{};
}

GameObject* MiniGamePilihBelon::SpawnUnder(const Ref<GameObject>& original, Vector3 spawnPos) {
  if (!original) {
    Log::Error("MiniGamePilihBelon: a template is missing");
    return nullptr;
  }
  // The depth is forced to 0 whatever the point's own z, while the rotation comes from the
  // template. Without a parentSpawn the piece is made with no parent.
  return Object::Instantiate(original.get(), Vector3{spawnPos.x, spawnPos.y, 0}, original->transform().localRotation,
                             parentSpawn ? &parentSpawn->transform() : nullptr);
}

void MiniGamePilihBelon::SpawnBelonOfType(int index, Vector3 spawnPos, bool frenzy) {
  // Catches a kind drawn for a list that is too short, so a frenzy with fewer than three kinds may
  // spawn no balloons.
  if (index < 0 || index >= static_cast<int>(prefabBelon.size())) return;
  GameObject* made = SpawnUnder(prefabBelon[static_cast<size_t>(index)], spawnPos);
  auto* belon = made ? made->GetComponent<FlashCardPecahkanBuih>() : nullptr;
  if (!belon) return;
  belon->belonType = frenzy ? FlashCardPecahkanBuih::BelonType::frenzy : FlashCardPecahkanBuih::BelonType::normal;
  for (auto& wanted : prefabBelonWanted) {
    auto* kind = wanted ? wanted->GetComponent<FlashCardPecahkanBuih>() : nullptr;
    // Kinds are compared by id, not by object, because the balloon is an instance and the wanted
    // entry is its template. Without a match, status keeps the template's value.
    if (kind && kind->id == belon->id) {
      belon->status = true;
      break;
    }
  }
}

void MiniGamePilihBelon::SpawnBelon(int index, Vector3 spawnPos) { SpawnBelonOfType(index, spawnPos, false); }

void MiniGamePilihBelon::SpawnBelonFrenzy(int index, Vector3 spawnPos) { SpawnBelonOfType(index, spawnPos, true); }

void MiniGamePilihBelon::SpawnClock(Vector3 spawnPos) { SpawnUnder(prefabClockSpawn, spawnPos); }

void MiniGamePilihBelon::SpawnBigClock(Vector3 spawnPos) { SpawnUnder(prefabBigClockSpawn, spawnPos); }

Routine MiniGamePilihBelon::IESpawnFrenzyBelon() { return FrenzyWaves(1.0f); }

// GenerateBelonWanted leaves the wanted kinds at indexes 0 to 2, so this draw picks one of them.
// It is stored so that every wave until the next draw uses the same kind.
void MiniGamePilihBelon::PrepareFrenzy() { frenzyKind_ = Random::Range(0, 3); }

void MiniGamePilihBelon::SpawnFrenzyWave() {
  // One balloon for each point, so a wave fills all the lanes at once.
  for (size_t i = 0; i < goPoints.size(); ++i) SpawnBelonFrenzy(frenzyKind_, PointAt(i));
}

// The big clock comes in at the third point; with fewer points, PointAt falls back to the origin.
void MiniGamePilihBelon::SpawnFrenzyBigItem() { SpawnBigClock(PointAt(2)); }

void MiniGamePilihBelon::SpawnWord(const std::string& word, Vector3 spawnPos, Color32 color) {
  if (GameObject* made = MakeWord(word, spawnPos))
    if (auto* mesh = made->GetComponent<TextMesh>()) mesh->color = color;
}

void MiniGamePilihBelon::Register(Registry& reg) {
  using G = MiniGamePilihBelon;
  // SpawnCall returns the text "GenerateBelon", so the name registered for that method and the
  // returned text must be changed together.
  auto r = reg.component<G>("MiniGamePilihBelon");
  r.field<&G::totalBelonSpawn>("totalBelonSpawn")
      .field<&G::prefabBelonWanted>("prefabBelonWanted")
      .field<&G::prefabBelonWantedDisplay>("prefabBelonWantedDisplay")
      .field<&G::prefabBelon>("prefabBelon")
      .field<&G::goPoints>("goPoints")
      .field<&G::prefabClockSpawn>("prefabClockSpawn")
      .field<&G::prefabBigClockSpawn>("prefabBigClockSpawn")
      .field<&G::flagIsPlaying>("flagIsPlaying")
      .field<&G::textGameOverTotalScore>("textGameOverTotalScore")
      .field<&G::totalScore>("totalScore")
      .field<&G::textTotalScore>("textTotalScore")
      .op<&G::CorrectBelon>("CorrectBelon")
      .op<&G::CorrectBelonFrenzy>("CorrectBelonFrenzy")
      .op<&G::WrongBelon>("WrongBelon")
      .op<&G::CaptureBigClock>("CaptureBigClock")
      .op<&G::GenerateBelonWanted>("GenerateBelonWanted")
      .op<&G::GenerateBelon>("GenerateBelon")
      .op<&G::IESpawnFrenzyBelon>("IESpawnFrenzyBelon");
  RegisterShared(r);
}

}  // namespace tunas
