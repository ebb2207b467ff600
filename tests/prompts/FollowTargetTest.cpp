// The follower that brings a let-go item home: each way of moving at its edges, the axes it
// follows, the reached flag and the switches that stop it.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "prompts/FollowTarget.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class FollowTargetTest : public EngineTest {
 protected:
  // A follower that starts at the origin, then is given a target.
  FollowTarget* Open(const std::string& settings) {
    Load(R"(
objects:
  - name: Item
    components:
      - FollowTarget: { )" +
         settings + R"( }
)");
    Step();  // Start takes the starting place as the target
    item = Find("/Item");
    return item->GetComponent<FollowTarget>();
  }
  Vector3 At() { return item->transform().position(); }
  GameObject* item = nullptr;
};

TEST_F(FollowTargetTest, ItsTargetIsWhereTheObjectStarted) {
  FollowTarget* follow = Open("followX: true, followY: true, speed: 10");
  item->transform().SetPosition(Vector3{3, -2, 7});
  RunFor(1.0);
  EXPECT_NEAR(At().x, 0, 1e-3f);
  EXPECT_NEAR(At().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(At().z, 7);  // z does not follow
  EXPECT_TRUE(follow->reachedTarget);
}

TEST_F(FollowTargetTest, EachMethodAtItsEdges) {
  // The stepping methods move by the smoothed frame time, read after the frame.
  struct Case {
    const char* settings;
    float from;
    double frame;
    float expected;  // plus stepsOfSmoothed x the smoothed frame time
    float stepsOfSmoothed;
  };
  for (Case c : {
           Case{"followMethod: LERP, speed: 10", 4.f, 0.2, 0.f, 0},           // t clamps to 1
           Case{"followMethod: LERP, speed: 10", 4.f, 0.05, 2.f, 0},          // half way
           Case{"followMethod: MOVE_TOWARD, speed: 10", 0.05f, 0.1, 0.f, 0},  // within a step: lands on it
           Case{"followMethod: MOVE_TOWARD, speed: 1", -2.f, 0.1, -2.f, 1},   // one step toward it
           Case{"followMethod: MOVE_TOWARD, speed: 1", 2.f, 0.1, 2.f, -1},
           Case{"followMethod: SMOOTH_STEP, speed: 100", 4.f, 0.1, 0.f, 0},  // t clamps to 1
       }) {
    SCOPED_TRACE(c.settings);
    FollowTarget* follow = Open(std::string("followX: true, ") + c.settings);
    item->transform().SetPosition(Vector3{c.from, 0, 0});
    engine->Step(c.frame);
    float expected = c.expected + c.stepsOfSmoothed * Time::smoothDeltaTime();
    EXPECT_NEAR(At().x, expected, 1e-4f);
    EXPECT_NEAR(follow->xpos, expected, 1e-4f);
  }
}

TEST_F(FollowTargetTest, SmoothDampSettlesOnTheTarget) {
  Open("followX: true, followMethod: SMOOTH_DAMP, speed: 0.2");
  item->transform().SetPosition(Vector3{5, 0, 0});
  Step();
  EXPECT_LT(At().x, 5.f);
  EXPECT_GT(At().x, 0.f);
  RunFor(3.0);
  EXPECT_NEAR(At().x, 0, 1e-2f);
}

TEST_F(FollowTargetTest, WithoutStopAfterReachItKeepsFollowingAMovedTarget) {
  FollowTarget* follow = Open("followX: true, followY: true, speed: 10");
  RunFor(0.1);
  EXPECT_TRUE(follow->reachedTarget);
  follow->traget = Vector3{2, 1, 0};
  RunFor(1.0);
  EXPECT_NEAR(At().x, 2, 1e-3f);
  EXPECT_NEAR(At().y, 1, 1e-3f);
  EXPECT_TRUE(follow->reachedTarget);
}

TEST_F(FollowTargetTest, StoppedFollowersStayPut) {
  struct Case {
    const char* settings;
    bool reached;
  };
  for (Case c : {Case{"isRunning: false", false}, Case{"stopFollowAfterReachTarget: true", true}}) {
    SCOPED_TRACE(c.settings);
    FollowTarget* follow = Open(std::string("followX: true, speed: 10, ") + c.settings);
    RunFor(0.1);
    EXPECT_EQ(follow->reachedTarget, c.reached);
    item->transform().SetPosition(Vector3{3, 0, 0});
    RunFor(0.5);
    EXPECT_FLOAT_EQ(At().x, 3);
  }
}

}  // namespace
}  // namespace tunas::test
