// The real balloon scene keeps every balloon's and clock's tap circle its own: over a minute of
// play, frenzies included, no two circles in the field ever overlap, so a press pops only the
// balloon under it. And the greeting is followed by the names of the three wanted colours.
#include <gtest/gtest.h>

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/MiniGamePilihBelon.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class BalloonSpacingTest : public EngineTest {
 protected:
  BalloonSpacingTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
    SilentAudio::Get().Clear();
  }
};

TEST_F(BalloonSpacingTest, NoTwoTapCirclesOverlap) {
  Random::Seed(11);
  ASSERT_TRUE(engine->LoadNow("pecahkan belon"));
  auto* game = MiniGamePilihBelon::Instance();
  ASSERT_NE(game, nullptr);
  int most = 0;
  for (int frame = 0; frame < 60 * 60 && !game->flagGameOver; ++frame) {
    // Fill the meter now and then, so frenzy waves are checked too.
    if (frame % 900 == 0) game->frenzyCounter = game->maxFrenzy;
    Step();
    struct Circle { Vector2 centre; float radius; };
    std::vector<Circle> circles;
    for (auto& child : game->parentSpawn->children()) {
      auto* c = child->GetComponent<CircleCollider2D>();
      if (!c || child->destroyRequested()) continue;
      Vector3 p = child->transform().position(), s = child->transform().lossyScale();
      circles.push_back({{p.x + c->offset.x * s.x, p.y + c->offset.y * s.y}, c->radius * s.x});
    }
    most = std::max(most, static_cast<int>(circles.size()));
    for (size_t i = 0; i < circles.size(); ++i)
      for (size_t j = i + 1; j < circles.size(); ++j) {
        float dx = circles[i].centre.x - circles[j].centre.x, dy = circles[i].centre.y - circles[j].centre.y;
        float reach = circles[i].radius + circles[j].radius;
        ASSERT_GT(dx * dx + dy * dy, reach * reach) << "frame " << frame << ": circles " << i << " and " << j;
      }
  }
  EXPECT_GT(most, 8) << "the field filled up, a frenzy wave included";
}

TEST_F(BalloonSpacingTest, TheGreetingNamesTheWantedColours) {
  Random::Seed(5);
  ASSERT_TRUE(engine->LoadNow("pecahkan belon"));
  RunFor(4.0);
  auto* game = MiniGamePilihBelon::Instance();
  ASSERT_NE(game, nullptr);
  const char* names[] = {"merah", "biru", "hijau", "kuning", "ungu"};
  for (int i = 0; i < 3; ++i) {
    int id = game->prefabBelonWanted[static_cast<size_t>(i)]->GetComponent<FlashCardPecahkanBuih>()->id;
    EXPECT_EQ(SilentAudio::Get().PlaysOf(names[id - 1]).size(), 1u) << names[id - 1];
  }
}

}  // namespace
}  // namespace tunas::test
