// Character controllers' rhythms and the effect player's spawns.
#include <gtest/gtest.h>

#include "learning/PlayParticleEffect.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

// Checks when timed behaviours fire by stepping the engine and reading back what they left:
// journal entries for the cat's cheers, root objects and recorded plays for the effects. The cat's
// animation event calls Probe.Take on another object, so a cheer becomes a journal line that can
// be dated by its frame. The sound record and the journal are shared between tests, and the
// fixture clears both before anything loads.
class CharacterAndEffectTest : public EngineTest {
 protected:
  CharacterAndEffectTest() {
    SilentAudio::Get().Clear();
    Probe::Register();
    Probe::journal().clear();
  }
  // Counts root objects with exactly this name, leaving out those already asked to be destroyed
  // but still listed.
  size_t Named(const std::string& name) {
    size_t n = 0;
    for (auto& root : engine->activeScene().roots())
      if (root->name == name && !root->destroyRequested()) ++n;
    return n;
  }
};

TEST_F(CharacterAndEffectTest, TheCatCheersAtOneSixAndElevenSeconds) {
  Load(R"(
objects:
  - name: Cat
    components:
      - Animator: { clips: [ { name: happy, length: 0.5, events: [ { time: 0, call: [ { target: /Log, call: Probe.Take, arg: happy } ] } ] } ] }
      - OrliaCatAnimationController: { animationName: [happy] }
  - name: Log
    components: [ { Probe: { label: log } } ]
)");
  std::vector<double> times;
  double start = Time::time();
  // Twelve seconds at 60 frames a second reach past the third cheer at eleven and stop before a
  // fourth could come at sixteen.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    // Entries past this size were written by the coming step, so each gets that frame's time.
    size_t before = Probe::journal().size();
    Step();
    for (size_t i = before; i < Probe::journal().size(); ++i)
      if (Probe::journal()[i] == "log.text happy") times.push_back(Time::time() - start);
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 1 + kStep, 2 * kStep);  // Start runs in the frame after creation
  EXPECT_NEAR(times[1] - times[0], 5, 1e-3);
  EXPECT_NEAR(times[2] - times[1], 5, 1e-3);
}

TEST_F(CharacterAndEffectTest, EffectsAreNamedAndLiveTheirLifetimesWithTheirSound) {
  Load(R"(
objects:
  - name: Effects
    components:
      - PlayParticleEffect:
          ParticleEffectPrefabs: [template:fx_confetti, template:fx_firework_ring]
          ParticleEffectLifetimes: [0, 2.5]
          ParticleEffectClip: [null, sfx:firework]
      - PlayAudio: {}  # effects sound through the scene's player
)");
  auto* fx = PlayParticleEffect::Instance();
  ASSERT_NE(fx, nullptr);
  fx->SpawnParticleEffect({1, 1, 0}, 0);
  EXPECT_TRUE(SilentAudio::Get().record().empty());  // no clip: silent
  // The delay is 1.5 s, so the checks at 1.45 and 1.55 s stand on either side of the spawn.
  fx->StartCoroutine(fx->IESpawnParticleEffect({2, 2, 0}, 1.5f, 1));
  RunFor(1.45);
  EXPECT_EQ(Named("PE_FireworkRing (GameObject)"), 0u);
  RunFor(0.1);
  EXPECT_EQ(Named("PE_FireworkRing (GameObject)"), 1u);
  EXPECT_EQ(SilentAudio::Get().PlaysOf("firework").size(), 1u);
  EXPECT_EQ(fx->spawnPosition, (Vector3{2, 2, 0}));
  // Now at 4.05 s, just after the ring's end at 1.5 + 2.5 = 4.0.
  RunFor(2.5);
  EXPECT_EQ(Named("PE_FireworkRing (GameObject)"), 0u);
  EXPECT_EQ(Named("PE_Confetti (GameObject)"), 1u);  // lifetime 0: never removed
}

}  // namespace
}  // namespace tunas::test
