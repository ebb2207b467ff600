// Timed routines and named repeating calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Probe.h"

namespace tunas::test {
namespace {

using ::testing::ElementsAre;

// Notes the game time at which it starts and after each wait.
Routine Stamps(std::vector<float>* out, float wait, int n) {
  out->push_back(Time::time());
  for (int i = 0; i < n; ++i) {
    co_await Wait(wait);
    out->push_back(Time::time());
  }
}

// Three entries, one before and one after each of the two waits.
Routine Frames(std::vector<std::int64_t>* out) {
  out->push_back(Time::frameCount());
  co_await NextFrame();
  out->push_back(Time::frameCount());
  co_await NextFrame();
  out->push_back(Time::frameCount());
}

Routine Outer(std::vector<std::string>* out) {
  out->push_back("outer start");
  // The list comes in as a parameter, which is copied into the coroutine's own frame, rather than
  // as a capture, which would stay in the lambda object.
  co_await [](std::vector<std::string>* o) -> Routine {
    o->push_back("inner start");
    co_await Wait(0.5f);
    o->push_back("inner end");
  }(out);
  out->push_back("outer end");
}

// Waits in two nested routines, one after the other.
Routine TwoInner(std::vector<float>* out) {
  // Each inner routine leaves two stamps, at its start and after its wait, so with the last line
  // the list gets 2 * 2 + 1 = 5 entries.
  for (int i = 0; i < 2; ++i) co_await Stamps(out, 0.5f, 1);
  out->push_back(Time::time());
}

// Writes its number only once the wait is over, so the order in the list is the order in which the
// waits ended.
Routine Notes(std::vector<int>* out, int i, float wait) {
  co_await Wait(wait);
  out->push_back(i);
}

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    Probe::Register();
    Probe::journal().clear();
    Load("objects: [ { name: P, components: { Probe: { label: p } } } ]");
    Step();
    probe = Find("/P")->GetComponent<Probe>();
    // Loading and the first step have filled the journal with lifecycle entries; the tests start
    // from an empty one.
    Probe::journal().clear();
  }
  Probe* probe = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenResumesWithinAFrameOfEachWait) {
  std::vector<float> stamps;
  float t0 = Time::time();
  probe->StartCoroutine(Stamps(&stamps, 1.0f, 3));
  // No frame has run since the start, so this stamp was written inside StartCoroutine.
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_FLOAT_EQ(stamps[0], t0);
  RunFor(3.1);
  ASSERT_EQ(stamps.size(), 4u);
  // The allowance is one frame for the first wait and the third alike, so lateness must not add up
  // from wait to wait.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(stamps[i] - t0, i * 1.0f, kStep + 1e-4) << "wait " << i;
}

TEST_F(RoutineTest, SeveralRunSideBySideAndNestedRoutinesCompleteBeforeTheirCaller) {
  std::vector<float> a, b;
  std::vector<std::string> nested;
  probe->StartCoroutine(Stamps(&a, 0.5f, 4));
  probe->StartCoroutine(Stamps(&b, 1.0f, 2));
  probe->StartCoroutine(Outer(&nested));
  EXPECT_THAT(nested, ElementsAre("outer start", "inner start"));
  // Four waits of 0.5 s and two of 1 s both end at 2 s; with the starting stamp that makes 5 and 3
  // entries.
  RunFor(2.1);
  EXPECT_EQ(a.size(), 5u);
  EXPECT_EQ(b.size(), 3u);
  EXPECT_THAT(nested, ElementsAre("outer start", "inner start", "inner end", "outer end"));

  // The second nested routine's wait is its own, not cut short by its caller's.
  std::vector<float> stamps;
  float t0 = Time::time();
  probe->StartCoroutine(TwoInner(&stamps));
  RunFor(1.2);
  ASSERT_EQ(stamps.size(), 5u);  // start, 0.5; start, 1.0; end
  // Entry 3 is the stamp after the second inner wait, 0.5 + 0.5 s from the start, with one frame
  // of lateness allowed for each of the two routines.
  EXPECT_NEAR(stamps[3] - t0, 1.0f, 2 * kStep + 1e-4);
}

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
  std::vector<std::int64_t> frames;
  probe->StartCoroutine(Frames(&frames));
  Step(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[0] + 2);
}

TEST_F(RoutineTest, StopsWithDestructionDeactivationAndStopAll) {
  struct Case {
    const char* how;
    void (*stop)(Probe&);
  } cases[] = {
      {"destroy", [](Probe& p) { Object::Destroy(p.gameObject()); }},
      {"deactivate", [](Probe& p) { p.gameObject()->SetActive(false); }},
      {"StopAllCoroutines", [](Probe& p) { p.StopAllCoroutines(); }},
  };
  for (auto& c : cases) {
    // Each way of stopping gets its own /P, since the first one destroys it, and p is looked up
    // again for the same reason.
    Load("objects: [ { name: P, components: { Probe: { label: p } } } ]");
    auto* p = Find("/P")->GetComponent<Probe>();
    Probe::journal().clear();
    p->StartCoroutine(p->Ticks(5));
    // Long enough for tick 0, written at the start, and tick 1 after a second; the 3 s after the
    // stop would bring more if the routine were still alive.
    RunFor(1.05);
    c.stop(*p);
    RunFor(3);
    EXPECT_THAT(Entries("tick"), ElementsAre("p.tick 0", "p.tick 1")) << c.how;
    // After the destroy case there is no /P left to reactivate.
    if (Find("/P")) {  // reactivating does not bring it back
      Find("/P")->SetActive(true);
      RunFor(2);
      EXPECT_EQ(Entries("tick").size(), 2u) << c.how;
    }
  }
}

TEST_F(RoutineTest, ManyWaitsEndInTheOrderOfTheirTimesAndAStoppedOneStaysStopped) {
  std::vector<int> done, expected;
  std::vector<Coroutine> started;
  // The waits run from 0 to 0.99 s in mixed order: i = 1 waits 0.37 s, i = 3 waits 0.11 s. As 37
  // and 100 share no factor, each wait time falls to exactly three routines, 100 apart.
  for (int i = 0; i < 300; ++i) started.push_back(probe->StartCoroutine(Notes(&done, i, 0.01f * ((i * 37) % 100))));
  // Stops every third routine before a frame has run, which leaves 200. Of those with no wait, 0
  // is stopped while 100 and 200 remain, in that order.
  for (int i = 0; i < 300; i += 3) probe->StopCoroutine(started[i]);
  // Equal times end in the order they were started.
  for (int w = 0; w < 100; ++w)
    for (int i = 0; i < 300; ++i)
      if (i % 3 != 0 && (i * 37) % 100 == w) expected.push_back(i);
  RunFor(1.1);
  EXPECT_EQ(done, expected);

  // A stopped routine's handle does not stop the routine that later takes its place.
  std::vector<int> later;
  Coroutine first = probe->StartCoroutine(Notes(&later, 1, 0.5f));
  probe->StopCoroutine(first);
  Step();
  probe->StartCoroutine(Notes(&later, 2, 0.5f));
  // The handle still names the routine stopped above, so this second stop must do nothing to the
  // one just started.
  probe->StopCoroutine(first);
  RunFor(1);
  EXPECT_THAT(later, ElementsAre(2));
}

TEST_F(RoutineTest, ARoutineOperationCalledByNameStartsUnderItsComponent) {
  const ComponentType* type = Registry::Get().FindComponent("Probe");
  ASSERT_NE(type, nullptr);
  Argument three;
  three.kind = ArgKind::Int;
  three.i = 3;
  // The operation is looked up by name and argument kind, then called with the component it
  // belongs to. Tick 0 is in the journal before any frame runs, so the call itself starts the
  // routine.
  type->FindOperation("Ticks", ArgKind::Int)->call(*probe, three);
  EXPECT_THAT(Probe::journal(), ElementsAre("p.tick 0"));
  RunFor(3.1);
  // With the argument 3 the ticks are 0 to 3, the first at once and one after each second.
  EXPECT_EQ(Entries("tick").size(), 4u);
}

TEST_F(RoutineTest, InvokeRepeatingKeepsItsFirstDelayAndPeriodUntilCancelledByName) {
  std::vector<float> at;
  probe->onPing.calls.clear();
  float t0 = Time::time();
  probe->InvokeRepeating("Ping", 0.5f, 1.0f);
  probe->Invoke("TakeBool", 0.2f);  // has an argument: not callable by name, ignored
  for (int i = 0; i < 200; ++i) {
    // Comparing the count before and after a step ties each call to the frame it came in.
    size_t before = Entries("Ping").size();
    Step();
    if (Entries("Ping").size() > before) at.push_back(Time::time() - t0);
  }
  ASSERT_EQ(at.size(), 3u);  // 0.5, 1.5, 2.5 within 3.33 s
  // Again one frame of allowance for all three calls, so the period must not drift.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.5f + i, kStep + 1e-4);
  EXPECT_TRUE(probe->IsInvoking("Ping"));
  probe->CancelInvoke("Ping");
  EXPECT_FALSE(probe->IsInvoking("Ping"));
  RunFor(2);
  EXPECT_EQ(Entries("Ping").size(), 3u);
}

TEST_F(RoutineTest, InvokeEndsWithItsComponentAndFiresOnceWhenNotRepeating) {
  probe->Invoke("Ping", 0.3f);
  RunFor(1);
  EXPECT_EQ(Entries("Ping").size(), 1u);
  probe->InvokeRepeating("Ping", 0.1f, 0.1f);
  // The first repeat is due after 0.1 s, but the component is gone at the end of the next frame,
  // so the count stays at the single call from before.
  Object::Destroy(probe->gameObject());
  RunFor(1);
  EXPECT_EQ(Entries("Ping").size(), 1u);
}

}  // namespace
}  // namespace tunas::test
