// Debug and sanitizer builds stop at a broken rule with a message that names the object.
#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

// Breaks a rule inside each EXPECT_DEATH, which runs the statement in a child process and matches
// its error output against a regular expression, so the test process itself goes on. The fixture
// registers Probe and skips its tests when kAssertions is off; the last test does without the
// fixture because it needs no engine to be running.
class FailLoudTest : public EngineTest {
 protected:
  FailLoudTest() { Probe::Register(); }
  void SetUp() override {
    if (!kAssertions) GTEST_SKIP() << "a release build fails soft";
  }
};

TEST_F(FailLoudTest, AStaleOrEmptyReferenceNamesWhatItPointedAt) {
  Load("objects: [ { name: Panel, children: [ { name: Star, components: { Probe: {} } } ] } ]");
  Ref<GameObject> star = Find("/Panel/Star");
  Ref<Probe> probe = star->GetComponent<Probe>();
  Object::Destroy(Find("/Panel"));
  // Destroy is carried out at the end of a frame, so both references go stale only after this
  // step.
  Step();
  EXPECT_DEATH((void)star->name, "dereferenced a reference to '/Panel/Star', which was destroyed");
  EXPECT_DEATH((void)probe->label, "a reference to 'a component of '/Panel/Star'', which was destroyed");
  Ref<GameObject> never;
  EXPECT_DEATH((void)never->name, "an empty reference \\(never set");
}

TEST_F(FailLoudTest, ATypeRegisteredTwiceIsNamed) {
  // The fixture's constructor has already registered Probe, which makes this the second time.
  EXPECT_DEATH(Registry::Get().component<Probe>("Probe"), "the component type 'Probe' is registered twice");
}

TEST(FailLoudWithoutEngineTest, TheCurrentEngineIsAskedForWhenThereIsNone) {
  if (!kAssertions) GTEST_SKIP() << "a release build fails soft";
  ASSERT_FALSE(Engine::HasCurrent());
  EXPECT_DEATH(Engine::Current(), "Engine::Current\\(\\) with no engine running");
}

}  // namespace
}  // namespace tunas::test
