/*
 * Compares two ways of reaching a component through a static Instance. Keeper derives from
 * PersistentSingleton: it is made on demand, lives in the engine's persistent scene and outlasts
 * scene loads, while later copies give way to it. Local simply stores itself in a Ref on Awake, so
 * its slot follows the last one created and empties when that object dies. The tests load scenes
 * with and without these components and look at which instance remains.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/Registry.h"
#include "shell/PersistentSingleton.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class Keeper : public PersistentSingleton<Keeper> {
 public:
  // Tells instances apart: the scene file gives 1, so a value changed by a test shows that the
  // earlier keeper is still the one in use.
  int serial = 0;
};

// A scene-bound slot: filled at creation, never cleared.
class Local : public Component {
 public:
  // Nothing resets the slot, yet it is safe to read after a scene change, because the Ref gives
  // null once its component is destroyed.
  static Local* Instance() { return instance_.get(); }
  void Awake() override { instance_ = this; }
  static inline Ref<Local> instance_;
};

class PersistentSingletonTest : public EngineTest {
 protected:
  PersistentSingletonTest() {
    // The fixture is constructed anew for each test while the registry lasts for the whole
    // process, so the types are registered only the first time.
    static bool registered = false;
    if (!registered) {
      Registry::Get().component<Keeper>("TestKeeper").field<&Keeper::serial>("serial");
      Registry::Get().component<Local>("TestLocal");
      registered = true;
    }
    UseScenes({{"with", "objects: [ { name: K, components: { TestKeeper: { serial: 1 } } }, { name: After, components: { TestLocal: {} } } ]"},
               {"without", "objects: [ { name: Plain } ]"},
               {"locals", "objects: [ { name: L1, components: { TestLocal: {} } }, { name: L2, components: { TestLocal: {} } } ]"}});
  }
};

TEST_F(PersistentSingletonTest, InstanceInASceneWithoutOneMakesAnUnnamedObjectAndKeepsIt) {
  engine->LoadNow("without");
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name, "");
  EXPECT_EQ(k->gameObject()->scene(), &engine->persistentScene());
  EXPECT_EQ(Keeper::Instance(), k);
  // "with" brings a Keeper of its own, which must give way to the existing one; the repeat after
  // "without" checks this again.
  for (const char* next : {"with", "without", "with"}) {
    SceneManager::LoadScene(next);
    Step(2);
    EXPECT_EQ(Keeper::Instance(), k) << next;
    EXPECT_EQ(Object::FindObjectsOfType<Keeper>().size(), 1u) << next;
  }
}

TEST_F(PersistentSingletonTest, AKeeperMovingToThePersistentSceneLetsTheNextRootAwake) {
  engine->LoadNow("with");
  // Moving the keeper out takes it off the scene's list of roots during the wake-up, which must
  // not make the walk skip the next root.
  ASSERT_NE(Local::Instance(), nullptr);  // the root after the keeper woke too
  EXPECT_EQ(Local::Instance()->gameObject()->name, "After");
}

TEST_F(PersistentSingletonTest, LoadingASceneWithOneTwiceLeavesTheFirstAlone) {
  engine->LoadNow("with");
  Ref<Keeper> first = Keeper::Instance();
  first->serial = 42;
  SceneManager::LoadScene("with");
  Step(2);
  ASSERT_TRUE(first);
  EXPECT_EQ(Keeper::Instance(), first.get());
  EXPECT_EQ(Object::FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(Keeper::Instance()->serial, 42);
}

TEST_F(PersistentSingletonTest, SceneBoundSlotsHoldTheLastCreatedAndReadEmptyInTheNextScene) {
  engine->LoadNow("locals");
  ASSERT_NE(Local::Instance(), nullptr);
  // L1 and L2 wake in file order and each overwrites the slot.
  EXPECT_EQ(Local::Instance()->gameObject()->name, "L2");
  SceneManager::LoadScene("without");
  Step();
  EXPECT_EQ(Local::Instance(), nullptr);
}

}  // namespace
}  // namespace tunas::test
