// The real balloon scene keeps every balloon's and clock's tap circle its own: over a minute of
// play, frenzies included, at either level and on a phone's, a tablet's or a 16:9 screen, no two
// circles in the field ever overlap, so a press pops only the balloon under it. Balloons float in
// at the screen's right edge and go past its left one, whatever its shape. And the greeting is
// followed by the names of the three wanted colours.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/MiniGamePilihBelon.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Screen.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "prompts/GameLevel.h"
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
  ~BalloonSpacingTest() override { Screen::Install(nullptr); }
  void Play(int level, int width, int height) {
    PreferenceStore::SetInt(std::string(GameLevel::kLevelKey) + "pecahkan belon", level);
    Screen::SetResolution(width, height, false);
    ASSERT_TRUE(engine->LoadNow("pecahkan belon"));
  }
};

struct Shape {
  int level, width, height;
};
constexpr Shape kShapes[] = {{1, 1280, 720}, {2, 1280, 720}, {1, 844, 390}, {2, 1180, 820}};

TEST_F(BalloonSpacingTest, NoTwoTapCirclesOverlap) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE("level " + std::to_string(shape.level) + " at " + std::to_string(shape.width) + "x" +
                 std::to_string(shape.height));
    Random::Seed(11);
    Play(shape.level, shape.width, shape.height);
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
}

TEST_F(BalloonSpacingTest, BalloonsEnterAtTheRightEdgeAndLeavePastTheLeftOne) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Random::Seed(4);
    Play(shape.level, shape.width, shape.height);
    auto* game = MiniGamePilihBelon::Instance();
    ASSERT_NE(game, nullptr);
    const float halfWidth = Camera::main()->viewHalfHeight() * Camera::main()->aspect();
    // Each item's last left and right edges, from its first frame on.
    std::map<const GameObject*, std::pair<float, float>> seen;
    int entered = 0, left = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
      Step();
      std::map<const GameObject*, std::pair<float, float>> now;
      for (auto& child : game->parentSpawn->children()) {
        if (child->destroyRequested()) continue;
        const float x = child->transform().position().x;
        const float half = child->GetComponent<SpriteRenderer>()->size.x / 2;
        if (!seen.count(child.get())) {
          // Half in view at most, a frame after it was made: it floats in rather than appears.
          EXPECT_GT(x, halfWidth - 0.05f) << "frame " << frame;
          ++entered;
        }
        now[child.get()] = {x - half, x + half};
      }
      for (auto& [item, edges] : seen)
        if (!now.count(item)) {
          // Unpressed, it goes only once it is out of sight.
          EXPECT_LT(edges.second, -halfWidth) << "frame " << frame;
          ++left;
        }
      seen = std::move(now);
    }
    EXPECT_GT(entered, 15);
    EXPECT_GT(left, 3);
  }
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
