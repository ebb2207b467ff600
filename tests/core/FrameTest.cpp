// The frame: lifecycle order, deferred destruction, activation.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

class FrameTest : public EngineTest {
 protected:
  FrameTest() {
    Probe::Register();
    Probe::journal().clear();
  }
  static constexpr const char* kTwo = R"(
objects:
  - name: A
    components: { Probe: { label: a } }
    children:
      - name: B
        components: { Probe: { label: b } }
)";
};

TEST_F(FrameTest, EveryAwakeOfASceneRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
  Load(kTwo);
  EXPECT_THAT(Probe::journal(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
  Step();
  EXPECT_THAT(Probe::journal(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                            "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Made during Update: awake at once, first Start and Update in the next frame.
class Spawner : public Component {
 public:
  void Update() override {
    if (done) return;
    done = true;
    auto* go = GameObject::Create("Spawned");
    go->AddComponent<Probe>()->label = "late";
  }
  bool done = false;
};

TEST_F(FrameTest, AnObjectCreatedDuringAFrameStartsInTheNext) {
  Load("objects: []");
  GameObject::Create("S")->AddComponent<Spawner>();
  Step();
  EXPECT_THAT(Probe::journal(), ElementsAre("probe.Awake", "probe.OnEnable"));
  Step();
  EXPECT_THAT(Entries("late."), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(FrameTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
  Load(kTwo);
  Step();
  GameObject* a = Find("/A");
  Ref<GameObject> handle = a;
  Ref<Probe> child = Find("/A/B")->GetComponent<Probe>();
  Object::Destroy(a);
  EXPECT_EQ(a->name, "A");  // still readable until the frame ends
  EXPECT_TRUE(handle);
  Probe::journal().clear();
  Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child);
  EXPECT_EQ(Find("/A"), nullptr);
  // Updated once more in the frame it was destroyed in, then disabled and destroyed, children too.
  EXPECT_THAT(Entries("Destroy"), ElementsAre("a.OnDestroy", "b.OnDestroy"));
  EXPECT_THAT(Entries("Disable"), ElementsAre("a.OnDisable", "b.OnDisable"));
}

TEST_F(FrameTest, DelayedDestroyWaitsItsTime) {
  Load(kTwo);
  Ref<GameObject> a = Find("/A");
  Object::Destroy(a.get(), 0.5f);
  RunFor(0.45);
  EXPECT_TRUE(a);
  RunFor(0.1);
  EXPECT_FALSE(a);
}

TEST_F(FrameTest, DeactivationDisablesTheTreeAndReactivationEnablesItWithoutAwakeAgain) {
  Load(kTwo);
  Step();
  Probe::journal().clear();
  Find("/A")->SetActive(false);
  EXPECT_THAT(Probe::journal(), ElementsAre("a.OnDisable", "b.OnDisable"));
  Step();
  EXPECT_TRUE(Entries("Update").empty());
  Probe::journal().clear();
  Find("/A")->SetActive(true);
  EXPECT_THAT(Probe::journal(), ElementsAre("a.OnEnable", "b.OnEnable"));
}

TEST_F(FrameTest, AnObjectLoadedInactiveAwakesWhenFirstActivated) {
  Load(R"(
objects:
  - name: P
    active: false
    components: { Probe: { label: p } }
)");
  Step(2);
  EXPECT_TRUE(Probe::journal().empty());
  engine->activeScene().roots()[0]->SetActive(true);
  Step();
  EXPECT_THAT(Probe::journal(), ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

// Leaves its parent in its Awake, for the root of the scene.
class LeavesOnAwake : public Component {
 public:
  static void Register() {
    static bool done = false;
    if (!done) Registry::Get().component<LeavesOnAwake>("LeavesOnAwake");
    done = true;
  }
  void Awake() override { gameObject()->SetParent(nullptr); }
};

// A child that moves itself in Awake must not hide its next sibling from the rest of the walk.
TEST_F(FrameTest, AChildThatLeavesItsParentInAwakeSkipsNoSibling) {
  LeavesOnAwake::Register();
  Load(R"(
objects:
  - name: P
    components: { Probe: { label: p } }
    children:
      - { name: A, components: { LeavesOnAwake: {}, Probe: { label: a } } }
      - { name: B, components: { Probe: { label: b } } }
      - { name: C, components: { Probe: { label: c } } }
)");
  Step();
  EXPECT_NE(Find("/A"), nullptr);
  EXPECT_EQ(Find("/P")->children().size(), 2u);
  for (const char* label : {"p", "a", "b", "c"})
    for (const char* step : {"Awake", "OnEnable", "Start", "Update"})
      EXPECT_EQ(Entries(std::string(label) + "." + step).size(), 1u) << label << "." << step;
}

// A walk of code's own: a move asked for during it is refused with a message, not half done.
TEST_F(FrameTest, AMoveDuringAWalkOverTheChildrenIsRefusedWithTheFix) {
  Load("objects: [ { name: P, children: [ { name: A }, { name: B }, { name: C } ] } ]");
  GameObject* p = Find("/P");
  std::vector<std::string> seen;
  p->ForEachInTree([&](GameObject& o) {
    seen.push_back(o.name);
    if (o.name == "A") o.SetParent(nullptr);
    if (o.name == "B") o.SetSiblingIndex(0);
  });
  EXPECT_THAT(seen, ElementsAre("P", "A", "B", "C"));
  EXPECT_EQ(Find("/P/A"), p->children()[0].get());
  EXPECT_TRUE(Log::Contains("SetParent: cannot move '/P/A' while the children of '/P' are being walked; collect "
                            "the objects in the walk and move them after it"));
  EXPECT_TRUE(Log::Contains("SetSiblingIndex: cannot move '/P/B'"));
  p->children()[0]->SetParent(nullptr);  // after the walk
  EXPECT_EQ(p->children().size(), 2u);
}

// Being active in the hierarchy is kept on each object, not asked of its ancestors: every move
// of the tree must carry it down to the grandchildren.
TEST_F(FrameTest, AMoveUnderAnInactiveParentStopsTheUpdatesOfTheWholeBranchUntilItLeaves) {
  Load(R"(
objects:
  - name: Off
    active: false
  - name: A
    children:
      - name: B
        components: { Probe: { label: b } }
        children: [ { name: C, components: { Probe: { label: c } } } ]
)");
  Step();
  GameObject* b = Find("/A/B");
  GameObject* off = Find("/Off");
  struct Case {
    const char* what;
    std::function<void()> move;
    bool updates;
  } cases[] = {
      {"under the inactive root", [&] { b->SetParent(off); }, false},
      {"to the root of the scene", [&] { b->SetParent(nullptr); }, true},
      {"under the root, then that root switched off", [&] { b->SetParent(off); b->SetParent(Find("/A")); Find("/A")->SetActive(false); }, false},
      {"its old parent switched on again", [&] { Find("/A")->SetActive(true); }, true},
      {"under a parent it turns off meanwhile", [&] { off->SetActive(true); b->SetParent(off); off->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    c.move();
    Probe::journal().clear();
    Step();
    EXPECT_EQ(b->activeInHierarchy(), c.updates) << c.what;
    EXPECT_EQ(b->children()[0]->activeInHierarchy(), c.updates) << c.what;
    EXPECT_EQ(Entries(".Update").size(), c.updates ? 2u : 0u) << c.what;
  }
}

// Destroyed components leave the update passes; the others keep their order, also when one
// destroyed later sat behind a gap closed at an earlier frame's end.
TEST_F(FrameTest, DestroyedComponentsLeaveTheUpdatePassesInOrder) {
  Load("objects: [ { name: A, components: { Probe: { label: a } } }, { name: B, components: { Probe: { label: b } } }, "
       "{ name: C, components: { Probe: { label: c } } }, { name: D, components: { Probe: { label: d } } } ]");
  Step();
  Object::Destroy(Find("/B"));
  Step();
  Object::Destroy(Find("/D"));
  Step();
  Probe::journal().clear();
  Step();
  EXPECT_THAT(Probe::journal(), ElementsAre("a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"));
}

TEST_F(FrameTest, DeltaTimeIsCappedAndTheClockCountsMicroseconds) {
  Load("objects: []");
  engine->Step(0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  for (int i = 0; i < 600; ++i) engine->Step(1.0 / 60.0);
  EXPECT_NEAR(Time::time(), 10.1, 1e-4);
  EXPECT_EQ(Time::frameCount(), 601);
}

}  // namespace
}  // namespace tunas::test
