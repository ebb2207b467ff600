// Destroyer2d: a zone that removes what enters its trigger or touches its solid collider.
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Drops a falling body onto a destroying floor, once with a trigger collider and once with a solid
// one, and checks that only the body goes. The bystander has no gravity and hovers at x = 5, clear
// of the floor.
class Destroyer2dTest : public EngineTest {};

TEST_F(Destroyer2dTest, RemovesWhatEntersItsTriggerOrTouchesItsSolidAndNothingElse) {
  for (const char* zone : {"BoxCollider2D: { isTrigger: true }", "BoxCollider2D: {}"}) {
    Load(std::string(R"(
objects:
  - name: Drop
    position: [0, 3]
    components: { Rigidbody2D: {}, CircleCollider2D: { radius: 0.25 } }
  - name: Bystander
    position: [5, 3]
    components: { Rigidbody2D: { gravityScale: 0 }, CircleCollider2D: {} }
  - name: Floor
    scale: [4, 1]
    components: { Destroyer2d: {}, )") + zone + " }\n");
    // A Ref turns false once its object is destroyed, so the checks below can test it after
    // removal, where a raw pointer would dangle.
    Ref<GameObject> drop = Find("/Drop");
    RunFor(0.5);
    EXPECT_TRUE(drop) << "still falling: " << zone;
    RunFor(1);
    EXPECT_FALSE(drop) << zone;
    EXPECT_NE(Find("/Bystander"), nullptr) << zone;
    EXPECT_NE(Find("/Floor"), nullptr) << zone;
  }
}

}  // namespace
}  // namespace tunas::test
