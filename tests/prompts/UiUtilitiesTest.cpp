// The small interface helpers: the press effect, the show-or-hide click, the objects that
// follow whether a stored key exists and the version label.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformInfo.h"
#include "platform/ui/Text.h"
#include "platform/ui/PointerEventData.h"
#include "prompts/ButtonScaling.h"
#include "prompts/SetActiveOnClickController.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Nothing is added to EngineTest. The press and click tests call the components' handlers directly
// with a blank PointerEventData, so no pointer input or hit testing takes part, while the other
// tests work only through stepped frames.
class UiUtilitiesTest : public EngineTest {};

TEST_F(UiUtilitiesTest, APressGrowsTheButtonAndLettingGoRestoresIt) {
  Load(R"(
objects:
  - name: Btn
    scale: [2, 3, 1]
    components: [ { ButtonScaling: { scaleOffset: 0.25 } } ]
)");
  Step();
  auto* b = Find("/Btn")->GetComponent<ButtonScaling>();
  // A reference to the live scale, so every later read sees what the component has just written.
  // It stays valid because the button is only deactivated, not destroyed.
  Vector3& scale = Find("/Btn")->transform().localScale;
  PointerEventData e;
  b->OnPointerDown(e);
  b->OnPointerDown(e);  // a second finger does not grow it twice
  // The offset is added to the scale and not multiplied: 2 + 0.25 = 2.25, and 3 + 0.25 = 3.25.
  EXPECT_FLOAT_EQ(scale.x, 2.25f);
  EXPECT_FLOAT_EQ(scale.y, 3.25f);
  EXPECT_FLOAT_EQ(scale.z, 1);  // depth kept
  b->OnPointerUp(e);
  // A second release must not take the offset off again, which would leave 1.75.
  b->OnPointerUp(e);
  EXPECT_FLOAT_EQ(scale.x, 2);
  EXPECT_FLOAT_EQ(scale.y, 3);
  b->OnPointerDown(e);
  Find("/Btn")->SetActive(false);  // hidden mid-press: back to its size
  Step();
  EXPECT_FLOAT_EQ(scale.x, 2);
}

TEST_F(UiUtilitiesTest, AClickShowsOrHidesItsObject) {
  // Without a flag the click shows its object, and activeFalse makes it hide the object. Both
  // controllers share one target, so the second click undoes the first.
  Load(R"(
objects:
  - name: Show
    components: [ { SetActiveOnClickController: { go: /Target } } ]
  - name: Hide
    components: [ { SetActiveOnClickController: { go: /Target, flag: activeFalse } } ]
  - { name: Target, active: false }
)");
  Step();
  PointerEventData e;
  Find("/Show")->GetComponent<SetActiveOnClickController>()->OnPointerClick(e);
  EXPECT_TRUE(Find("/Target")->activeSelf());
  Find("/Hide")->GetComponent<SetActiveOnClickController>()->OnPointerClick(e);
  EXPECT_FALSE(Find("/Target")->activeSelf());
}

TEST_F(UiUtilitiesTest, ObjectsFollowTheKeyFromTheNextFrame) {
  Load(R"(
objects:
  - name: Keeper
    components:
      - HasKeepbooks:
          keepbookName: "Player Name"
          haveKeepbookNameSetActiveTrue: [ /Have, /Both ]
          haveKeepbookNameSetActiveFalse: [ /No, /Both ]
          noKeepbookNameSetActiveTrue: [ /No ]
          noKeepbookNameSetActiveFalse: [ /Have ]
  - { name: Have, active: false }
  - { name: No, active: false }
  - { name: Both, active: true }
)");
  Step();
  EXPECT_TRUE(Find("/No")->activeSelf());
  EXPECT_FALSE(Find("/Have")->activeSelf());
  EXPECT_TRUE(Find("/Both")->activeSelf());  // not in the absent branch
  // The key is written while the scene runs and nothing is told about it. The next frame has to
  // find the change by itself, and likewise when the key is deleted below.
  PreferenceStore::SetString("Player Name", "Aina");
  Step();
  EXPECT_TRUE(Find("/Have")->activeSelf());
  EXPECT_FALSE(Find("/No")->activeSelf());
  EXPECT_FALSE(Find("/Both")->activeSelf());  // in both lists of a branch: ends inactive
  PreferenceStore::DeleteKey("Player Name");
  Step();
  EXPECT_TRUE(Find("/No")->activeSelf());
  EXPECT_FALSE(Find("/Have")->activeSelf());
}

TEST_F(UiUtilitiesTest, TheVersionLabelShowsTheProgramsVersionOrNothing) {
  // The label starts with the text "old", so a label that was never written can be told apart from
  // one that was set to nothing.
  const char* scene = "objects:\n  - name: V\n    components: [ { Text: { text: old } }, { VersionText: {} } ]\n";
  PlatformInfo::SetVersion("1.2.3");
  Load(scene);
  Step();
  EXPECT_EQ(Find("/V")->GetComponent<Text>()->text, "versi 1.2.3");
  PlatformInfo::SetVersion("");
  Load(scene);
  Step();
  EXPECT_EQ(Find("/V")->GetComponent<Text>()->text, "") << "no version set (a test run): no stray prefix";
}

}  // namespace
}  // namespace tunas::test
