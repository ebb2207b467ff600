// 2D physics: contacts for bodies moved by code, gravity and scaled shapes, the point query and
// presses on colliders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/Camera.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// Notes "object.label: what" for every contact and press it is told of.
class ContactLog : public Component {
 public:
  static std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
  }
  std::string label = "log";
  bool disableColliderOnContact = false;
  bool destroyOther = false;  // as a clean-up zone does

  void OnTriggerEnter2D(Collider2D& other) override {
    Note("trigger " + other.name() + " " + other.tag());
    if (destroyOther) Destroy(other.gameObject());
  }
  void OnCollisionEnter2D(Collision2D& c) override {
    bool ownSide = c.otherCollider() && c.otherCollider()->gameObject() == gameObject();
    Note("collision " + c.gameObject()->name + " " + c.tag() + (ownSide ? "" : " (wrong side)"));
  }
  void OnMouseDown() override { Note("down"); }
  void OnMouseUp() override { Note("up"); }

 private:
  void Note(const std::string& what) {
    journal().push_back(name() + "." + label + ": " + what);
    if (disableColliderOnContact) GetComponent<Collider2D>()->SetEnabled(false);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() {
    static bool registered = false;
    if (!registered) {
      registered = true;
      Registry::Get()
          .component<ContactLog>("ContactLog")
          .field<&ContactLog::label>("label")
          .field<&ContactLog::disableColliderOnContact>("disableColliderOnContact")
          .field<&ContactLog::destroyOther>("destroyOther");
    }
    ContactLog::journal().clear();
  }
  std::vector<std::string>& Journal() { return ContactLog::journal(); }
  // A kinematic cart rolling right at 2 a second on a wheel below it.
  static constexpr const char* kCart = R"(
objects:
  - name: Cart
    components: { Rigidbody2D: { bodyType: Kinematic, velocity: [2, 0] } }
    children:
      - name: Wheel
        position: [0, -1]
        components: { CircleCollider2D: { radius: 0.5 } }
)";
};

TEST_F(PhysicsTest, AKinematicObjectMovedByCodeReportsToBothSidesWithTheOtherObjectAndTag) {
  struct Case {
    const char* mover;  // the mover's collider fields
    const char* zone;   // the zone's components
    std::vector<std::string> expected;
  } cases[] = {
      {"{}", "BoxCollider2D: { isTrigger: true }", {"Mover.log: trigger Zone Goal", "Zone.log: trigger Mover Player"}},
      {"{ isTrigger: true }", "BoxCollider2D: {}", {"Mover.log: trigger Zone Goal", "Zone.log: trigger Mover Player"}},
      // Box2D makes no contacts between two kinematic bodies.
      {"{}", "BoxCollider2D: { isTrigger: true }, Rigidbody2D: { bodyType: Kinematic }",
       {"Mover.log: trigger Zone Goal", "Zone.log: trigger Mover Player"}},
      {"{}", "BoxCollider2D: {}, Rigidbody2D: { bodyType: Dynamic, gravityScale: 0 }",
       {"Mover.log: collision Zone Goal", "Zone.log: collision Mover Player"}},
      // Solid contacts need a dynamic body; a trigger needs one body that moves.
      {"{}", "BoxCollider2D: {}", {}},
      {"{}", "BoxCollider2D: {}, Rigidbody2D: { bodyType: Kinematic }", {}},
      {"{ isTrigger: true }", "BoxCollider2D: {}, Rigidbody2D: { bodyType: Static }", {"Mover.log: trigger Zone Goal", "Zone.log: trigger Mover Player"}},
  };
  for (auto& c : cases) {
    Load(std::string(R"(
objects:
  - name: Mover
    tag: Player
    position: [-4, 0]
    components: { Rigidbody2D: { bodyType: Kinematic }, BoxCollider2D: )") +
         c.mover + R"(, ContactLog: {} }
  - name: Zone
    tag: Goal
    components: { ContactLog: {}, )" + c.zone + " }\n");
    Journal().clear();
    Transform& mover = Find("/Mover")->transform();
    for (int i = 0; i < 20; ++i) {  // slides to x = 0 and stays there
      mover.localPosition.x = std::min(0.f, mover.localPosition.x + 0.25f);
      Step();
      if (mover.localPosition.x < -1.1f) {
        EXPECT_THAT(Journal(), IsEmpty()) << "before touching: " << c.zone;
      }
    }
    EXPECT_THAT(Journal(), UnorderedElementsAreArray(c.expected)) << c.mover << " into " << c.zone;
    EXPECT_FLOAT_EQ(mover.localPosition.x, 0) << "a kinematic body is not pushed";
  }
}

TEST_F(PhysicsTest, ContactsReachEveryComponentAndSkipCollidersDisabledBeforeTheirTurn) {
  // The mover enters both zones in one step; the first contact delivered switches its collider
  // off, so the second is not delivered to either side.
  Load(R"(
objects:
  - name: Mover
    position: [-4, 0]
    components:
      Rigidbody2D: { bodyType: Kinematic }
      CircleCollider2D: { isTrigger: true, radius: 0.4 }
      ContactLog: { label: a, disableColliderOnContact: true }
  - name: Left
    components: [ { BoxCollider2D: {} }, { ContactLog: { label: a } }, { ContactLog: { label: b } } ]
  - name: Right
    position: [0.5, 0]
    components: [ { BoxCollider2D: {} }, { ContactLog: { label: a } }, { ContactLog: { label: b } } ]
)");
  Step();
  Find("/Mover")->transform().localPosition = {0.25f, 0, 0};
  Step(3);
  auto entered = [](const char* zone) {
    std::string z = zone;
    return UnorderedElementsAre("Mover.a: trigger " + z + " Untagged", z + ".a: trigger Mover Untagged",
                                z + ".b: trigger Mover Untagged");
  };
  EXPECT_THAT(Journal(), AnyOf(entered("Left"), entered("Right")));
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), Find("/Left")->GetComponent<Collider2D>()) << "the mover is out; the tie goes to the earlier collider";
}

TEST_F(PhysicsTest, ASideMarkedDestroyedByTheOtherInTheSameStepStillHearsEveryContact) {
  // A clean-up zone sweeps the mover away as they meet; the mover's own components still hear
  // that contact and the one with the goal it entered in the same step, whichever comes first.
  // A mover destroyed before the step hears nothing.
  for (const char* order : {"zone first", "goal first"}) {
    for (bool doomedBefore : {false, true}) {
      std::string zone = R"(
  - name: Zone
    tag: Reset
    position: [0.2, 0]
    components: { BoxCollider2D: { isTrigger: true }, ContactLog: { destroyOther: true } })";
      std::string goal = R"(
  - name: Goal
    position: [-0.2, 0]
    components: { BoxCollider2D: { isTrigger: true }, ContactLog: {} })";
      Load(R"(
objects:
  - name: Mover
    position: [-4, 0]
    components: { Rigidbody2D: { bodyType: Kinematic }, BoxCollider2D: {}, ContactLog: {} })" +
           (std::string(order) == "zone first" ? zone + goal : goal + zone) + "\n");
      Step();
      Journal().clear();
      GameObject* mover = Find("/Mover");
      mover->transform().localPosition = {0, 0, 0};
      if (doomedBefore) Object::Destroy(mover);
      Step();
      if (doomedBefore) {
        EXPECT_THAT(Journal(), IsEmpty()) << order;
      } else {
        EXPECT_THAT(Journal(), UnorderedElementsAre("Mover.log: trigger Zone Reset", "Mover.log: trigger Goal Untagged",
                                                    "Zone.log: trigger Mover Untagged", "Goal.log: trigger Mover Untagged"))
            << order;
      }
    }
  }
}

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityOntoAScaledSolidAndRests) {
  Load(R"(
objects:
  - name: Ball
    tag: Ball
    position: [3, 5]
    scale: [2, 2]
    components: { Rigidbody2D: {}, CircleCollider2D: { radius: 0.5 }, ContactLog: {} }
  - name: Floating
    position: [-3, 5]
    components: { Rigidbody2D: { gravityScale: 0 }, CircleCollider2D: {} }
  - name: Ground
    tag: Floor
    scale: [10, 1]
    components: { BoxCollider2D: {}, ContactLog: {} }
)");
  Transform& ball = Find("/Ball")->transform();
  RunFor(0.5);
  // Half a second of free fall: 9.81 * 0.5^2 / 2 = 1.23 down.
  EXPECT_NEAR(ball.position().y, 5 - 1.23f, 0.1f);
  EXPECT_NEAR(Find("/Ball")->GetComponent<Rigidbody2D>()->velocity.y, -4.9f, 0.2f);
  EXPECT_THAT(Journal(), IsEmpty());
  RunFor(2);
  // On the ground's top (0.5) by the scaled radius (1); the ground is 10 wide, so x = 3 is on it.
  EXPECT_NEAR(ball.position().y, 1.5f, 0.05f);
  EXPECT_NEAR(ball.position().x, 3, 0.01f);
  EXPECT_NEAR(Find("/Ball")->GetComponent<Rigidbody2D>()->velocity.y, 0, 0.05f);
  EXPECT_THAT(Journal(), UnorderedElementsAre("Ball.log: collision Ground Floor", "Ground.log: collision Ball Ball"));
  EXPECT_EQ(Find("/Floating")->transform().position(), Vector3(-3, 5, 0));
}

TEST_F(PhysicsTest, ABodyCarriesItsChildCollidersAndFollowsFieldsChangedByCode) {
  Load(kCart);
  Transform& cart = Find("/Cart")->transform();
  auto* rb = Find("/Cart")->GetComponent<Rigidbody2D>();
  auto* wheel = Find("/Cart/Wheel")->GetComponent<Collider2D>();
  RunFor(1);
  EXPECT_NEAR(cart.position().x, 2, 0.05f);
  EXPECT_EQ(Physics2D::OverlapPoint({cart.position().x, -1}), wheel);
  EXPECT_EQ(Physics2D::OverlapPoint({cart.position().x, 0}), nullptr);
  rb->velocity = {NAN, 0};  // a broken value is ignored
  Step();
  EXPECT_NEAR(rb->velocity.x, 2, 1e-4);
  rb->simulated = false;
  float x = cart.position().x;
  Step(10);
  EXPECT_EQ(cart.position().x, x);
  EXPECT_EQ(Physics2D::OverlapPoint({x, -1}), nullptr);
  rb->simulated = true;
  rb->bodyType = RigidbodyType2D::Dynamic;
  rb->velocity = {0, 0};
  RunFor(0.5);
  EXPECT_NEAR(cart.position().x, x, 1e-3);
  EXPECT_LT(cart.position().y, -1);
}

TEST_F(PhysicsTest, ABodyMovedByCodeWhileNothingFallsIsWhereItIsWhenABodyStartsToFall) {
  // With no dynamic body and no velocity Box2D is not stepped and its bodies are placed only
  // when it next is: the wall, slid under the ball by code meanwhile, is tapped where it is now
  // and catches the ball once the ball falls.
  Load(R"(
objects:
  - name: Wall
    tag: Floor
    position: [-10, 0]
    components: { Rigidbody2D: { bodyType: Kinematic }, BoxCollider2D: { size: [4, 1] }, ContactLog: {} }
  - name: Ball
    tag: Ball
    position: [0, 3]
    components: { Rigidbody2D: { bodyType: Kinematic }, CircleCollider2D: { radius: 0.5 }, ContactLog: {} }
)");
  Transform& wall = Find("/Wall")->transform();
  auto* wallCollider = Find("/Wall")->GetComponent<Collider2D>();
  for (int i = 0; i < 10; ++i) {
    wall.localPosition.x += 1;
    Step();
  }
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), wallCollider);
  EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), nullptr);
  EXPECT_THAT(Journal(), IsEmpty());
  Find("/Ball")->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
  RunFor(1.5);
  Transform& ball = Find("/Ball")->transform();
  EXPECT_NEAR(ball.position().y, 1, 0.05f) << "on the wall's top (0.5) by its radius";
  EXPECT_THAT(Journal(), UnorderedElementsAre("Ball.log: collision Wall Floor", "Wall.log: collision Ball Ball"));
  // The world rests again: the wall slides on, out from under the tap and the ball.
  auto* ballBody = Find("/Ball")->GetComponent<Rigidbody2D>();
  ballBody->bodyType = RigidbodyType2D::Kinematic;
  ballBody->velocity = {0, 0};
  Step();
  wall.localPosition.x = 10;
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), wallCollider);
}

TEST_F(PhysicsTest, ACollidersBodyFollowsRigidbodiesAddedAndSwitchedOffWhileRunning) {
  // Which body a collider moves with is worked out again when the trees change.
  Load(kCart);
  GameObject* wheel = Find("/Cart/Wheel");
  auto* cartBody = Find("/Cart")->GetComponent<Rigidbody2D>();
  RunFor(1);
  EXPECT_NEAR(wheel->transform().position().x, 2, 0.05f);
  cartBody->SetEnabled(false);  // the wheel is a static collider of its own now
  RunFor(1);
  float x = wheel->transform().position().x;
  EXPECT_NEAR(x, 2, 0.05f);
  EXPECT_EQ(Physics2D::OverlapPoint({x, -1}), wheel->GetComponent<Collider2D>());
  auto* own = wheel->AddComponent<Rigidbody2D>();
  own->bodyType = RigidbodyType2D::Kinematic;
  own->velocity = {0, -1};
  RunFor(1);
  EXPECT_NEAR(wheel->transform().position().x, x, 1e-3);
  EXPECT_NEAR(wheel->transform().position().y, -2, 0.05f);
  EXPECT_EQ(Physics2D::OverlapPoint({x, -2}), wheel->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, ThePointQueryTakesTheNearestEnabledColliderWhereItIsNow) {
  Load(R"(
objects:
  - name: Back
    components: { BoxCollider2D: { size: [4, 4] } }
  - name: Front
    position: [0, 0, -1]
    components: { CircleCollider2D: { radius: 1, offset: [1, 0] } }
)");
  auto* back = Find("/Back")->GetComponent<Collider2D>();
  auto* front = Find("/Front")->GetComponent<Collider2D>();
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), front);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0}), back) << "the circle sits at its offset";
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  front->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), back);
  front->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), front);
  Find("/Back")->transform().localPosition = {10, 0, 0};  // moved by code, no step since
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), back);
  Find("/Back")->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

TEST_F(PhysicsTest, APressOnAColliderReachesItsObjectDownThenUp) {
  Load(R"(
objects:
  - name: Cam
    tag: MainCamera
    position: [0, 0, -10]
    components: { Camera: { orthographicSize: 5 } }
  - name: Card
    position: [2, 1]
    components: [ { BoxCollider2D: {} }, { ContactLog: { label: a } }, { ContactLog: { label: b } } ]
  - name: Other
    position: [-4, -2]
    components: { BoxCollider2D: {}, ContactLog: {} }
)");
  Step();
  Camera* cam = Camera::main();
  Vector2 onCard = cam->WorldToScreenPoint({2.2f, 1.3f, 0}).xy();
  Vector2 onOther = cam->WorldToScreenPoint({-4, -2, 0}).xy();
  Input::FeedPointerDown(onCard);
  Step();
  EXPECT_THAT(Journal(), ElementsAre("Card.a: down", "Card.b: down"));
  Input::FeedPointerMove(onOther);
  Step();
  Input::FeedPointerUp(onOther);  // released elsewhere: the up still goes to the pressed card
  Step();
  EXPECT_THAT(Journal(), ElementsAre("Card.a: down", "Card.b: down", "Card.a: up", "Card.b: up"));
  Journal().clear();
  Vector2 empty = cam->WorldToScreenPoint({0, -4, 0}).xy();
  Input::FeedPointerDown(empty);
  Step();
  Input::FeedPointerUp(empty);
  Step();
  EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace
}  // namespace tunas::test
