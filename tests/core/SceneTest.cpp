// Scene loads, kept objects, lookups and copying templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

// Drives scene loads, template copies and object lookups through an engine that the tests step by
// hand. The fixture loads scene 'one' at once, while a load asked for through SceneManager waits
// for the end of a Step, so the load tests ask, step and then look. Probe components write their
// lifecycle calls into one shared journal, which shows the order in which a scene is torn down and
// the next one wakes. Tests that need other objects replace the scene with Load.
class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    // Probe has to be known before any scene names it, or the load fails as it does for Nope. The
    // journal outlives a test, so old entries are dropped here.
    Probe::Register();
    Probe::journal().clear();
    // The order of this list gives the build indices: one is 0, two is 1, broken is 2.
    UseScenes({{"one", "objects: [ { name: A, tag: Player, components: { Probe: { label: one } } } ]"},
               {"two", "objects: [ { name: B, components: { Probe: { label: two } } } ]"},
               {"broken", "objects: [ { name: C, components: { Nope: {} } } ]"}});
    engine->LoadNow("one");
  }
};

TEST_F(SceneTest, ALoadTakesEffectAtTheEndOfTheFrameAndDestroysTheOldScene) {
  Ref<GameObject> a = Find("/A");
  SceneManager::LoadScene("two");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
  // Drops what loading 'one' wrote, so the journal holds just the frame that swaps the scenes.
  Probe::journal().clear();
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_FALSE(a);
  // The old scene still gets a whole frame, its first Start included, before it is torn down. The
  // new one has only woken; its Start is left to a later frame.
  EXPECT_THAT(Probe::journal(), ElementsAre("one.Start", "one.Update", "one.LateUpdate", "one.OnDisable",
                                            "one.OnDestroy", "two.Awake", "two.OnEnable"));
  SceneManager::LoadScene(0);
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
  GameObject* a = Find("/A");
  Object::DontDestroyOnLoad(a);
  // A Ref turns false when its object is destroyed, where the raw pointer would dangle.
  Ref<GameObject> kept = a;
  SceneManager::LoadScene("two");
  // The first step ends with the swap; the second runs a frame with the kept object in the new
  // scene.
  Step(2);
  ASSERT_TRUE(kept);
  EXPECT_EQ(GameObject::Find("A"), kept.get());
  EXPECT_EQ(GameObject::FindWithTag("Player"), kept.get());
  // One Probe on the kept A and one on B from 'two'.
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SceneTest, AnUnknownOrBrokenSceneLeavesTheCurrentOneRunningWithAnError) {
  struct Case {
    void (*ask)();
    const char* log;
  } cases[] = {
      {[] { SceneManager::LoadScene("nowhere"); }, "SceneManager: no scene 'nowhere' in the build list; staying in 'one'"},
      {[] { SceneManager::LoadScene(7); }, "SceneManager: no scene index 7 in the build list; staying in 'one'"},
      {[] { SceneManager::LoadScene("broken"); },
       "SceneManager: cannot load 'broken': broken.yaml:1: unknown component 'Nope'"},
  };
  for (auto& c : cases) {
    Ref<GameObject> a = Find("/A");
    // Leaves room for exactly one line, so a second message about the same request would fail the
    // match.
    Log::Clear();
    c.ask();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
    EXPECT_TRUE(a);
    EXPECT_THAT(Log::Lines(), ElementsAre(c.log));
  }
}

TEST_F(SceneTest, TheBuildListAnswersNamesAndCounts) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "two");
  // The last index is 2; one past it gives an empty name.
  EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(3), "");
}

TEST_F(SceneTest, InstantiatePlacesTheCopyLastUnderItsParentAndRemapsInnerReferences) {
  Load(R"(
objects:
  - name: Parent
    position: [10, 0, 0]
    scale: [2, 2, 1]
    children: [ { name: First } ]
  - name: Outside
  - name: Template
    rotation: [0, 0, 90]
    components: { Probe: { label: t, other: /Template/Eye, buddy: /Template/Eye } }
    children:
      - name: Eye
        components: { Probe: { label: eye, other: /Outside } }
)");
  GameObject* parent = Find("/Parent");
  GameObject* copy = Object::Instantiate(Find("/Template"), Vector3(1, 2, 0), Quaternion::identity(), &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Template");
  EXPECT_EQ(copy->parent(), parent);
  // First already holds index 0.
  EXPECT_EQ(copy->siblingIndex(), 1);
  // Placed at the position, then attached keeping its local values.
  EXPECT_EQ(copy->transform().localPosition, Vector3(1, 2, 0));
  // The parent's scale and then its position apply: x = 1 * 2 + 10 = 12, y = 2 * 2 + 0 = 4.
  EXPECT_EQ(copy->transform().position(), Vector3(12, 4, 0));
  // The template's own quarter turn is still there although identity was passed in.
  EXPECT_NEAR(copy->transform().localEulerAngles().z, 90, 1e-3);
  auto* probe = copy->GetComponent<Probe>();
  GameObject* eye = copy->transform().Find("Eye")->gameObject();
  // One reference names an object and the other a component, both on the template's Eye; each must
  // now lead to the copy's Eye.
  EXPECT_EQ(probe->other.get(), eye);
  EXPECT_EQ(probe->buddy.get(), eye->GetComponent<Probe>());
  EXPECT_EQ(eye->GetComponent<Probe>()->other.get(), Find("/Outside"));  // outside the template: kept
}

TEST_F(SceneTest, LookupsSkipInactiveObjectsUnlessAsked) {
  Load(R"(
objects:
  - { name: On, tag: Enemy, components: { Probe: {} } }
  - { name: Off, tag: Enemy, active: false, components: { Probe: {} } }
)");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(GameObject::Find("Off"), nullptr);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(true).size(), 2u);
}

}  // namespace
}  // namespace tunas::test
