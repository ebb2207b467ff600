// A child tapping at random on the parents' page, through the real screen and event path: taps on
// whatever button is on top (now and then on nothing), leaving the page and coming back, and
// restarting the game, for a number of openings of the grown-up check (200 here; 10,000 with
// TUNAS_TAPPER_ATTEMPTS=10000, which is best run on the release build). Neither the link nor the
// reset may ever pass, and the stars must still be there at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/SceneQuery.h"
#include "platform/core/WallClock.h"
#include "platform/services/Links.h"
#include "platform/services/Screen.h"
#include "prompts/ParentGate.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class GrownUpCheckTapperTest : public EngineTest {
 protected:
  void Start() {
    std::string error;
    ASSERT_TRUE(SceneLoader::Install(*engine, error)) << error;
    ASSERT_TRUE(PreferenceStore::Open(data.path().string()));
    ASSERT_TRUE(engine->LoadNow("tentang"));
    Step();
  }
  void Restart() {
    std::int64_t now = WallClock::NowMs() + static_cast<std::int64_t>(rng() % 3000);
    PreferenceStore::Close();
    engine = std::make_unique<Engine>();
    InstallSystems(*engine);
    WallClock::FollowGameTime(now);
    Start();
  }
  // The centres of the buttons a tap would reach now, but the back button: leaving the page is
  // an event of its own.
  std::vector<Vector2> Targets() {
    std::vector<Vector2> out;
    for (const SceneQuery::Tappable& t : SceneQuery::Tappables())
      if (t.object->name != "BtnBack") out.push_back(t.centre);
    return out;
  }
  void TapAt(Vector2 p) {
    Input::FeedPointerDown(p);
    Step();
    Input::FeedPointerUp(p);
    Step();
  }
  ParentGate* Gate() {
    GameObject* o = Find("/Canvas/IbuBapa/Gate");
    return o ? o->GetComponent<ParentGate>() : nullptr;
  }

  TempFolder data;
  std::mt19937 rng{20261224};
};

TEST_F(GrownUpCheckTapperTest, TenThousandRandomAttemptsNeverPass) {
  int opened = 0;
  Links::SetOpener([&opened](const std::string&, std::string&) {
    ++opened;
    return true;
  });
  Start();
  PreferenceStore::SetInt("Total Star Collected", 57);
  const int kAttempts = std::getenv("TUNAS_TAPPER_ATTEMPTS") ? std::atoi(std::getenv("TUNAS_TAPPER_ATTEMPTS")) : 200;
  int attempts = 0, roundsPassed = 0, refusals = 0, restarts = 0, reentries = 0, confirms = 0;
  bool wasOpen = false;
  std::string lastAnswer, targetsState;
  int restartedAt = -1;
  std::vector<Vector2> targets;
  while (attempts < kAttempts) {
    if (engine->activeScene().name() != "tentang") {
      ++reentries;
      ASSERT_TRUE(engine->LoadNow("tentang"));
      Step();
    }
    ParentGate* gate = Gate();
    ASSERT_NE(gate, nullptr);
    bool open = gate->gameObject()->activeSelf();
    if (open && !wasOpen) ++attempts;
    if (open && wasOpen && gate->answer != lastAnswer && !lastAnswer.empty()) ++roundsPassed;
    wasOpen = open;
    lastAnswer = gate->answer;
    if (Find("/Canvas/Confirm")->activeSelf()) ++confirms;
    // Now and then the child waits, the page is left by the back key, or the game restarts.
    unsigned roll = rng() % 1000;
    if (roll < 1 || (attempts % 25 == 24 && restartedAt != attempts)) {
      restartedAt = attempts;
      Restart();
      ++restarts;
      wasOpen = false;
      continue;
    }
    if (roll < 4) {
      Input::FeedKey(Key::Escape, true);
      Step();
      Input::FeedKey(Key::Escape, false);
      Step();
      wasOpen = false;
      targetsState.clear();
      continue;
    }
    if (roll < 500 && gate->locked()) {
      WallClock::FollowGameTime(WallClock::NowMs() - Time::timeUs() / 1000 + 2000);  // two seconds pass
      continue;
    }
    // The buttons on top change only when a panel opens or closes, or the page is loaded again.
    std::string state = std::to_string(restarts) + "/" + std::to_string(reentries);
    for (const char* panel : {"/Canvas/IbuBapa/Gate", "/Canvas/IbuBapa/Wrong", "/Canvas/Confirm", "/Canvas/Cleared"})
      state += Find(panel)->activeSelf() ? '1' : '0';
    if (state != targetsState) {
      targets = Targets();
      targetsState = state;
    }
    Vector2 p = targets.empty() || rng() % 10 == 0
                    ? Vector2{static_cast<float>(rng() % Screen::width()), static_cast<float>(rng() % Screen::height())}
                    : targets[rng() % targets.size()];
    int lockedBefore = gate->locked();
    TapAt(p);
    if (lockedBefore && Log::Contains("ParentGate: locked after a wrong answer")) {
      ++refusals;
      Log::Clear();
    }
  }
  std::printf("grown-up check, random tapper: %d passes in %d attempts (%d first rounds right, %d restarts, "
              "%d re-entries, %d taps refused by the lock)\n",
              opened + confirms, attempts, roundsPassed, restarts, reentries, refusals);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(confirms, 0);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), 57);
  EXPECT_GT(restarts, 0);
  EXPECT_GT(reentries, 0);
  EXPECT_GT(refusals, 0);
  Links::SetOpener(nullptr);
  PreferenceStore::Close();
}

}  // namespace
}  // namespace tunas::test
