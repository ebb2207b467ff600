// Code listeners belong to a component: quiet while it is disabled or inactive, gone with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pings the component s and checks which of the listeners owned by a and b are heard. Listeners
// write to the one journal that the Probes share, and Heard empties it before each ping, so a
// result covers that ping alone.
class ListenersTest : public EngineTest {
 protected:
  ListenersTest() {
    Probe::Register();
    Load(R"(
objects:
  - { name: S, components: { Probe: { label: s } } }
  - { name: A, components: { Probe: { label: a } } }
  - { name: B, components: { Probe: { label: b } } }
)");
    Step();
    s = Find("/S")->GetComponent<Probe>();
    a = Find("/A")->GetComponent<Probe>();
    b = Find("/B")->GetComponent<Probe>();
  }
  // Pings s and returns who heard it.
  std::vector<std::string> Heard() {
    Probe::journal().clear();
    s->Ping();
    return Entries("heard");
  }
  void Listen(Probe* p) {
    // The first argument is the owner; the lambda keeps a bare pointer to it, so the listener must
    // not outlive it.
    s->onPing.AddListener(*p, [p] { p->Note("heard"); });
  }

  Probe* s = nullptr;
  Probe* a = nullptr;
  Probe* b = nullptr;
};

TEST_F(ListenersTest, OnlyListenersWhoseOwnerIsActiveAndEnabledHearAndNoneOnceItIsGone) {
  Listen(a);
  Listen(b);
  EXPECT_THAT(Heard(), ElementsAre("a.heard", "b.heard"));
  a->SetEnabled(false);
  EXPECT_THAT(Heard(), ElementsAre("b.heard"));
  a->SetEnabled(true);
  b->gameObject()->SetActive(false);
  EXPECT_THAT(Heard(), ElementsAre("a.heard"));
  b->gameObject()->SetActive(true);
  s->onPing.RemoveListeners(*b);
  EXPECT_THAT(Heard(), ElementsAre("a.heard"));

  Object::Destroy(a->gameObject());
  Step();
  EXPECT_THAT(Heard(), IsEmpty());  // a's listener would reach a freed component
  // b's listener was removed by hand and a's went with its owner, so the list itself is empty, not
  // merely silent.
  EXPECT_TRUE(s->onPing.empty());
}

TEST_F(ListenersTest, AListenerRemovedDuringACallIsNotCalledAndOneAddedWaitsForTheNext) {
  s->onPing.AddListener(*a, [this] {
    a->Note("heard");
    s->onPing.RemoveListeners(*b);
    Listen(a);
  });
  Listen(b);
  EXPECT_THAT(Heard(), ElementsAre("a.heard"));
  // The first ping removed b's listener and added a second one for a. Both of a's run now, while
  // the one added during this ping waits again: two entries, not three.
  EXPECT_THAT(Heard(), ElementsAre("a.heard", "a.heard"));
}

}  // namespace
}  // namespace tunas::test
