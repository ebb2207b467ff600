// SetActive: delayed changes owned by the component, and slides that replay from their start.
#include <gtest/gtest.h>

#include "shell/SetActive.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class SetActiveTest : public EngineTest {
 protected:
  SetActiveTest() {
    Load(R"(
objects:
  - name: Switch
    components: [ { SetActive: {} } ]
  - name: Panel
    active: false
    components:
      - Tween: { id: move in, type: LocalMove, useFrom: true, from: [0, -100, 0], to: [0, 0, 0], duration: 0.5, ease: Linear, autoPlay: false }
      - Tween: { id: move out, type: LocalMove, to: [0, -100, 0], duration: 0.5, ease: Linear, autoPlay: false }
  - name: Holder
    children:
      - name: Child
)");
    sw = Find("/Switch")->GetComponent<SetActive>();
    panel = Find("/Panel");
  }
  float Y() { return panel->transform().localPosition.y; }

  SetActive* sw = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(SetActiveTest, TwoDelayedCallsActivateWhenTheFirstWaitEndsAndTheDelayIsReadAtTheCall) {
  sw->SetActiveTrueWithDelay(panel);
  RunFor(0.5);
  sw->SetActiveTrueWithDelay(panel);
  sw->delay = 5;  // read at the call: neither wait changes
  RunFor(0.45);
  EXPECT_FALSE(panel->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(panel->activeSelf());  // one second after the first call
  panel->SetActive(false);
  RunFor(0.5);
  EXPECT_TRUE(panel->activeSelf());  // the second wait ends too
}

TEST_F(SetActiveTest, AHiddenSwitchDropsItsPendingChange) {
  sw->SetActiveTrueWithDelay(panel);
  RunFor(0.5);
  sw->gameObject()->SetActive(false);
  RunFor(1.0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SetActiveTest, SlidesReplayFromTheirStartAndMoveOutLeavesTheObjectActive) {
  sw->SetActiveTrueWithTransition(panel);
  EXPECT_TRUE(panel->activeSelf());
  RunFor(0.25);
  EXPECT_NEAR(Y(), -50, 4);
  sw->SetActiveTrueWithTransition(panel);  // already active: "move in" starts over
  Step();
  EXPECT_NEAR(Y(), -100, 4);
  RunFor(0.6);
  EXPECT_NEAR(Y(), 0, 0.01);

  sw->SetActiveFalseWithTransition(panel);
  RunFor(0.6);
  EXPECT_NEAR(Y(), -100, 0.01);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SetActiveTest, ParentAndSelfForms) {
  GameObject* child = Find("/Holder/Child");
  sw->SetParentActiveFalse(child);
  EXPECT_FALSE(Find("/Holder")->activeSelf());
  EXPECT_TRUE(child->activeSelf());
  sw->SetParentActiveTrue(child);
  EXPECT_TRUE(Find("/Holder")->activeSelf());
  sw->SetActiveFalse(nullptr);  // a binding whose object is gone does nothing
  sw->SetThisActiveFalse();
  EXPECT_FALSE(sw->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tunas::test
