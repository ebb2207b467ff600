// Tweens by id (Play keeps its place, Restart rewinds, Pause, PlayAll), code-made moves with their
// completion, keyframe animation with triggers and event keys, and particle bursts.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

// The scene sets up the cases by id: Box carries two tweens with different ids, and the inactive
// Other shares the id slide with Box. A finished slide on Box calls the probe on Log, which leaves
// "log.text slid" in the journal.
class TweenTest : public EngineTest {
 protected:
  TweenTest() {
    // Registration comes before Load, since the scene's YAML names Probe. The journal is static
    // and outlives a test, so it is emptied here.
    Probe::Register();
    Probe::journal().clear();
    Load(R"(
objects:
  - name: Box
    components:
      - Tween: { id: slide, type: Move, useFrom: true, from: [0, 0, 0], to: [10, 0, 0], duration: 1, ease: Linear, autoPlay: false,
                 onComplete: [ { target: /Log, call: Probe.Take, arg: slid } ] }
      - Tween: { id: grow, type: Scale, useFrom: true, from: [1, 1, 1], to: [3, 3, 3], duration: 1, ease: Linear, autoPlay: false }
  - name: Other
    active: false
    components:
      - Tween: { id: slide, type: LocalMove, useFrom: true, from: [0, 0, 0], to: [0, 4, 0], duration: 0.5, ease: Linear, autoPlay: false }
  - name: Log
    components: [ { Probe: { label: log } } ]
)");
    box = Find("/Box");
  }
  float X() { return box->transform().position().x; }
  // Compares whole lines, unlike Entries, so the probe's own lifecycle notes don't count.
  int Count(const std::string& line) {
    int n = 0;
    for (auto& l : Probe::journal()) n += l == line;
    return n;
  }
  GameObject* box = nullptr;
};

// The move is linear, 10 units in 1 s, so 0.5 s gives 5 and another 0.25 s gives 7.5. One step
// covers 10/60, about 0.17, so the tolerance of 0.2 allows for a frame either way.
TEST_F(TweenTest, PlayResumesWhereItStoppedAndRestartRewinds) {
  Tweens::Play(*box, "slide");
  RunFor(0.5);
  EXPECT_NEAR(X(), 5, 0.2);
  Tweens::Pause(*box);
  RunFor(1.0);
  EXPECT_NEAR(X(), 5, 0.2);  // paused: stays
  Tweens::Play(*box, "slide");
  RunFor(0.25);
  EXPECT_NEAR(X(), 7.5, 0.2);  // resumed, not rewound
  Tweens::Restart(*box, "slide");
  Step();
  EXPECT_NEAR(X(), 0, 0.2);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(Count("log.text slid"), 1);  // completion once, at the end
  Tweens::Play(*box, "slide");  // a finished tween stays finished
  RunFor(0.5);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(Count("log.text slid"), 1);
  EXPECT_FLOAT_EQ(box->transform().localScale.x, 1);  // only the tweens of that id moved
}

// Other is inactive during the first run and stays at 0 although 1.1 s is over twice its duration;
// once shown, 0.6 s is enough for its 0.5 s move.
TEST_F(TweenTest, PlayAllReachesEveryObjectWithTheIdAndHiddenOnesRunOnceShown) {
  Tweens::PlayAll("slide");
  RunFor(1.1);
  EXPECT_FLOAT_EQ(X(), 10);
  GameObject* other = Find("/Other");
  EXPECT_FLOAT_EQ(other->transform().localPosition.y, 0);
  other->SetActive(true);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(other->transform().localPosition.y, 4);
}

TEST_F(TweenTest, ACodeMadeMoveCompletesOnceAndNeverForADestroyedObject) {
  int done = 0;
  // The delay of 0.25 s and the move of 0.5 s end at 0.75 s: the first check falls at 0.2 s, the
  // second at 0.8 s. The extra second after that would reveal a repeated completion.
  Tweens::MoveTo(*box, {0, 6, 0}, 0.5f, 0.25f, [&] { ++done; });
  RunFor(0.2);
  EXPECT_FLOAT_EQ(box->transform().position().y, 0);  // still in its delay
  RunFor(0.6);
  EXPECT_FLOAT_EQ(box->transform().position().y, 6);
  RunFor(1.0);
  EXPECT_EQ(done, 1);

  Tweens::MoveAtSpeed(*box, {0, 0, 0}, 12.0f, 0, [&] { ++done; });  // 6 units at 12 a second
  // 6 units at 12 a second take 0.5 s, so the move is still under way at 0.45 s and over at 0.55
  // s.
  RunFor(0.45);
  EXPECT_GT(box->transform().position().y, 0.f);
  RunFor(0.1);
  EXPECT_FLOAT_EQ(box->transform().position().y, 0);
  EXPECT_EQ(done, 2);

  GameObject* other = Find("/Other");
  other->SetActive(true);
  Tweens::MoveTo(*other, {5, 5, 0}, 0.5f, 0, [&] { ++done; });
  // Destroyed before any step has run the move; the second that follows is twice its duration, and
  // the count must stay at 2.
  Object::Destroy(other);
  RunFor(1.0);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, ATargetThatIsNotANumberLeavesTheObjectWhereItIsAndStillCompletes) {
  // Only x is not a number, and the tween starts from 0, so X() shows whether the bad value
  // reached the position.
  box->GetComponent<Tween>()->to = {std::nanf(""), 0, 0};
  Tweens::Restart(*box, "slide");
  RunFor(1.2);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_EQ(Count("log.text slid"), 1);  // a game waiting for the move goes on
  int done = 0;
  Tweens::MoveTo(*box, {INFINITY, 1, 0}, 0.5f, 0, [&] { ++done; });
  Tweens::MoveTo(*box, {1, 1, 0}, std::nanf(""), 0, [&] { ++done; });
  RunFor(1);
  EXPECT_FLOAT_EQ(X(), 0);
  // One error for each bad move: the scene's tween, the infinite target and the duration that is
  // not a number.
  EXPECT_EQ(Log::Errors().size(), 3u);
}

TEST_F(TweenTest, TriggersPlayTheirClipWithItsEventKeysAndReturnToIdle) {
  // This scene replaces the fixture's, so its objects are looked up afresh and box is not used.
  // Its Log probe has the same label, which keeps Count's lines the same.
  Load(R"(
objects:
  - name: Owl
    components:
      - Animator:
          clips:
            - name: idle
              length: 1
              loop: true
              tracks: [ { path: Wing, property: LocalRotation, keys: [ { time: 0, value: [0, 0, 0] }, { time: 1, value: [0, 0, 20] } ] } ]
            - name: hop
              length: 0.5
              tracks: [ { path: "", property: LocalPosition, ease: Linear, keys: [ { time: 0, value: [0, 0, 0] }, { time: 0.25, value: [0, 2, 0] }, { time: 0.5, value: [0, 0, 0] } ] } ]
              events: [ { time: 0.25, call: [ { target: /Log, call: Probe.Take, arg: top } ] } ]
    children: [ { name: Wing } ]
  - name: Log
    components: [ { Probe: { label: log } } ]
)");
  GameObject* owl = Find("/Owl");
  auto* animator = owl->GetComponent<Animator>();
  Step();
  animator->SetTrigger("hop");
  // Half of the 0.5 s clip, where the height peaks at 2. It changes by 8 units a second, about
  // 0.13 a step, hence the tolerance of 0.15.
  RunFor(0.25);
  EXPECT_EQ(animator->currentState(), "hop");
  EXPECT_NEAR(owl->transform().localPosition.y, 2, 0.15);
  // Goes a few frames past the event key at 0.25 s, so that rounding in the steps can't leave it
  // unreached.
  RunFor(0.05);
  EXPECT_EQ(Count("log.text top"), 1);
  RunFor(0.3);
  EXPECT_EQ(animator->currentState(), "idle");
  // The idle clip only turns Wing and has no track for the owl's own position.
  EXPECT_NEAR(owl->transform().localPosition.y, 0, 1e-4);  // the hop leaves no offset behind
  animator->SetTrigger("no-such-clip");  // an unknown trigger changes nothing
  Step();
  EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(TweenTest, ABurstThrowsItsCountAndTheParticlesDieWithinTheirLifetime) {
  Load(R"(
objects:
  - name: Pop
    components: [ { ParticleSystem: { count: 25, lifetime: [0.5, 1], startDelay: 0.2, destroyWhenDone: true } } ]
)");
  auto* burst = Find("/Pop")->GetComponent<ParticleSystem>();
  Step();
  EXPECT_EQ(burst->aliveCount(), 0);  // waiting for its delay
  // Just past the 0.2 s delay and well short of the shortest lifetime, 0.5 s, so all 25 are alive
  // together.
  RunFor(0.25);
  EXPECT_EQ(burst->aliveCount(), 25);
  // The longest possible life ends at 0.2 + 1 = 1.2 s, and about 1.37 s have passed by now. The
  // object is looked up by path again because burst went with it.
  RunFor(1.1);
  EXPECT_EQ(Find("/Pop"), nullptr);  // all gone, and the object with them
}

}  // namespace
}  // namespace tunas::test
