// The arcade games' end-of-game burst: its rhythm, its places and its range of effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/CelebrationBurst.h"
#include "learning/PlayParticleEffect.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class CelebrationBurstTest : public EngineTest {
 protected:
  // The seed makes the random draws the same on each run. The ten templates are named with a
  // single digit so that a test can read an effect's number back from its name.
  CelebrationBurstTest() {
    Random::Seed(7);
    Load(R"(
objects:
  - name: Effects
    components:
      - PlayParticleEffect:
          ParticleEffectPrefabs: [/E0, /E1, /E2, /E3, /E4, /E5, /E6, /E7, /E8, /E9]
  - { name: E0, active: false }
  - { name: E1, active: false }
  - { name: E2, active: false }
  - { name: E3, active: false }
  - { name: E4, active: false }
  - { name: E5, active: false }
  - { name: E6, active: false }
  - { name: E7, active: false }
  - { name: E8, active: false }
  - { name: E9, active: false }
)");
    Step();
  }
  // Copies are told from their templates by the PE_ prefix. Those already marked for destruction
  // are skipped, since they can still be among the roots.
  std::vector<GameObject*> Spawned() {
    std::vector<GameObject*> out;
    for (auto& root : engine->activeScene().roots())
      if (root->name.rfind("PE_", 0) == 0 && !root->destroyRequested()) out.push_back(root.get());
    return out;
  }
  Component& Owner() { return *PlayParticleEffect::Instance(); }
};

// The expected times are 1.3, 1.6, 1.9, 2.2 and 2.5 seconds, each within two steps, and the loop
// runs well past the last one.
TEST_F(CelebrationBurstTest, FiveEffectsAfterASecondThenEveryThreeTenths) {
  CelebrationBurst::Start(Owner(), 4, 9);
  std::vector<double> times;
  double start = Time::time();
  for (int frame = 0; frame < 60 * 4; ++frame) {
    size_t before = Spawned().size();
    Step();
    // One time is noted for each effect gained in the step, so two arriving together would both
    // count. This relies on no effect vanishing meanwhile, which would hide a new one.
    for (size_t i = before; i < Spawned().size(); ++i) times.push_back(Time::time() - start);
  }
  ASSERT_EQ(times.size(), 5u);
  for (size_t k = 0; k < times.size(); ++k) EXPECT_NEAR(times[k], 1.3 + 0.3 * k, 2 * kStep) << k;
}

TEST_F(CelebrationBurstTest, EffectsStayInTheirRangeAndTheMiddleOfTheScreen) {
  struct Case {
    int lowest, highest;
  };
  // The upper bound is exclusive: 4 and 9 allow effects 4 to 8, while 3 and 8 allow 3 to 7.
  for (Case c : {Case{4, 9}, Case{3, 8}}) {
    // Six bursts of five run side by side, which gives the thirty effects expected after three
    // seconds.
    for (int round = 0; round < 6; ++round) CelebrationBurst::Start(Owner(), c.lowest, c.highest);
    RunFor(3);
    auto spawned = Spawned();
    ASSERT_EQ(spawned.size(), 30u);
    std::vector<bool> seen(10, false);
    for (GameObject* fx : spawned) {
      int number = fx->name[4] - '0';  // "PE_E6 (GameObject)"
      EXPECT_GE(number, c.lowest) << fx->name;
      EXPECT_LT(number, c.highest) << fx->name;
      seen[static_cast<size_t>(number)] = true;
      Vector3 at = fx->transform().position();
      EXPECT_LE(std::abs(at.x), 2.0f);
      EXPECT_LE(std::abs(at.y), 4.0f);
      EXPECT_EQ(at.z, 0.0f);
    }
    // Thirty draws reach both ends of the range.
    EXPECT_TRUE(seen[static_cast<size_t>(c.lowest)]);
    EXPECT_TRUE(seen[static_cast<size_t>(c.highest - 1)]);
    // The scene is shared by both cases, so leftovers would spoil the second count of thirty.
    for (GameObject* fx : spawned) Object::Destroy(fx);
    Step();
  }
}

TEST_F(CelebrationBurstTest, EndsWithItsOwner) {
  CelebrationBurst::Start(Owner(), 4, 9);
  // This falls between the first effect at 1.3 and the second at 1.6 seconds, so exactly one is
  // out when the owner goes.
  RunFor(1.35);
  ASSERT_EQ(Spawned().size(), 1u);
  Object::Destroy(Owner().gameObject());
  RunFor(2);
  EXPECT_EQ(Spawned().size(), 1u);  // the rest of the burst went with its owner
}

}  // namespace
}  // namespace tunas::test
