// The fish game is fair for a young child: a scripted player with a child's reaction (it moves
// only once an item has been in sight for 0.8 s, and only away from a bomb in its lane or one
// lane towards the nearest fish) plays the real scene over 50 seeds and survives 30 s or more on
// average. The figure is printed; game seconds, not wall time.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "arcade/GameManagerTangkapIkan.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class FishFairnessTest : public EngineTest {
 protected:
  // A game is followed to 40 s at most (the average of the capped lengths is a floor for the
  // true one), in steps of 1/30 s to keep fifty games quick.
  static constexpr double kCap = 40;
  static constexpr double kChildStep = 1.0 / 30.0;
  FishFairnessTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
  }

  struct Seen {
    double since;
    Ref<GameObject> item;
  };

  // One game with the child's moves; its length in game seconds and whether a bomb ended it.
  std::pair<double, bool> PlayOnce(std::uint32_t seed) {
    PreferenceStore::Close();
    Random::Seed(seed);
    Log::Clear();
    EXPECT_TRUE(engine->LoadNow("tangkap ikan"));
    const double start = Time::timeUs() / 1e6;
    std::map<const GameObject*, Seen> seen;
    double lastMove = -1;
    for (;;) {
      engine->Step(kChildStep);
      Input::BeginFrame();
      auto* game = GameManagerTangkapIkan::Instance();
      if (!game) return {0, false};
      const double now = Time::timeUs() / 1e6 - start;
      if (game->flagGameOver) return {now, Log::Contains("collide with enemy")};
      if (now >= kCap) return {kCap, false};
      Transform& player = game->goPlayer->transform();
      const float lane = player.localPosition.x, playerY = player.localPosition.y;
      // What the child knows: items in sight for 0.8 s, still above the cat.
      std::optional<float> bombHere, fishLane;
      float fishY = 1e9f;
      auto bombNear = [&](float x) {
        for (auto& [ptr, s] : seen)
          if (s.item && s.item->tag == "Enemy" && now - s.since >= 0.8 &&
              std::abs(s.item->transform().localPosition.x - x) < 1 &&
              s.item->transform().localPosition.y > playerY - 60)
            return true;
        return false;
      };
      for (auto& child : game->parentSpawn->children()) {
        if (child->destroyRequested()) continue;
        auto [it, added] = seen.try_emplace(child.get(), Seen{now, Ref<GameObject>(child.get())});
        if (!added && !it->second.item) it->second = Seen{now, Ref<GameObject>(child.get())};
        if (now - it->second.since < 0.8) continue;
        Vector3 p = child->transform().localPosition;
        if (p.y < playerY - 60) continue;
        if (child->tag == "Enemy" && std::abs(p.x - lane) < 1) bombHere = p.y;
        if ((child->tag == "Fish" || child->tag == "Big Fish") && p.y < fishY) fishY = p.y, fishLane = p.x;
      }
      if (now - lastMove < 0.35) continue;  // a child's press takes its time
      int step = 0;
      if (bombHere) {
        bool leftFree = lane > -100 && !bombNear(lane - 100), rightFree = lane < 100 && !bombNear(lane + 100);
        step = rightFree && (!leftFree || (fishLane && *fishLane > lane)) ? 1 : leftFree ? -1 : 0;
      } else if (fishLane && std::abs(*fishLane - lane) > 1) {
        int toward = *fishLane > lane ? 1 : -1;
        if (!bombNear(lane + 100.f * static_cast<float>(toward))) step = toward;
      }
      if (step > 0) game->MoveRight();
      if (step < 0) game->MoveLeft();
      if (step != 0) lastMove = now;
    }
  }
};

TEST_F(FishFairnessTest, AChildLikePlayerSurvivesThirtySecondsOnAverage) {
  double total = 0;
  int bombs = 0, shortest = 1000;
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    auto [seconds, bomb] = PlayOnce(seed);
    total += seconds;
    bombs += bomb ? 1 : 0;
    shortest = std::min(shortest, static_cast<int>(seconds));
  }
  const double average = total / 50;
  std::printf("fish fairness: a child-like player survives %.1f s on average over 50 seeds "
              "(games followed to %.0f s; shortest %d s, %d of 50 ended by a bomb; floor 30 s)\n",
              average, kCap, shortest, bombs);
  EXPECT_GE(average, 30.0);
}

}  // namespace
}  // namespace tunas::test
