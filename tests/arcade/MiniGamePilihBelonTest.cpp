// The balloon-popping game and the timed rules it shares with the fish game: countdown, spawn
// ticks, the frenzy, game over and the kept record with its holder's name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/MiniGamePilihBelon.h"
#include "arcade/PecahkanClock.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Runs the balloon game on a small YAML scene and checks its rules against game time. Start seeds
// the random source, sets the game length, loads the scene and keeps the manager's instance, so it
// comes first in a test, after any stored record the game is meant to find. Time moves only when
// frames are stepped. Tests press spawned objects through their own OnMouseDown, or call
// CorrectBelon where only the score and meter matter. Spawn ticks, the countdown and the frenzy
// share one state in the manager, so most waits are chosen to end just before or after a tick.
const char* kScene = R"(
objects:
  - name: Game
    components:
      - MiniGamePilihBelon:
          prefabBelonWanted: [null, null, null]
          prefabBelonWantedDisplay: [/Wanted0, /Wanted1, /Wanted2]
          prefabBelon: [template:belon_merah, template:belon_biru, template:belon_hijau, template:belon_kuning, template:belon_ungu]
          goPoints: [/P0, /P1, /P2]
          prefabClockSpawn: template:belon_jam_kecil
          prefabBigClockSpawn: template:belon_jam_besar
          prefabFrenzy: /Frenzy
          prefabWord: template:arcade_kata
          parentSpawn: /Spawn
          panelGameOver: /Over
          textGameOverTitle: /Over/Title
          textGameOverTotalScore: /Over/Score
          sliderTimer: /Timer
          maxTime: TIME
          sliderFrenzy: /Frenzy Meter
          textTotalScore: /Score
          textHighScore: /Best
          textHighScoreName: /BestName
          panelInputHighScore: /Name
          goNewHighScore: /Badge
          inputFieldHighScore: /Name/Field
      - PlayAudio: {}
  - { name: Wanted0, components: [ SpriteRenderer: {} ] }
  - { name: Wanted1, components: [ SpriteRenderer: {} ] }
  - { name: Wanted2, components: [ SpriteRenderer: {} ] }
  - { name: P0, position: [8, -2, 0] }
  - { name: P1, position: [8, 0, 0] }
  - { name: P2, position: [8, 2, 0] }
  - { name: Spawn, position: [0, 0, 0] }
  - { name: Frenzy, active: false }
  - { name: Timer, components: [ Slider: {} ] }
  - { name: Frenzy Meter, components: [ Slider: {} ] }
  - { name: Score, components: [ Text: {} ] }
  - { name: Best, components: [ Text: { text: "?" } ] }
  - { name: BestName, components: [ Text: { text: "?" } ] }
  - { name: Badge, active: false }
  - name: Over
    active: false
    children:
      - { name: Title, components: [ Text: {} ] }
      - { name: Score, components: [ Text: {} ] }
  - name: Name
    active: false
    children:
      - { name: Field, components: [ InputField: {} ] }
)";

class MiniGamePilihBelonTest : public EngineTest {
 protected:
  // The seed is fixed, so the shuffle and the balloons drawn after it are the same on each run.
  // The frame after the load lets the components start before the instance is read.
  void Start(int maxTime = 60) {
    Random::Seed(3);
    std::string yaml = kScene;
    yaml.replace(yaml.find("TIME"), 4, std::to_string(maxTime));
    Load(yaml);
    Step();
    game = MiniGamePilihBelon::Instance();
    ASSERT_NE(game, nullptr);
  }
  // Skips objects marked for destruction, since a pressed balloon can stay among the children
  // until the engine removes it. The pointers returned are good only until a later frame destroys
  // their objects, so tests fetch the list again after running on.
  std::vector<GameObject*> Spawned() {
    std::vector<GameObject*> out;
    for (auto& c : Find("/Spawn")->children())
      if (!c->destroyRequested()) out.push_back(c.get());
    return out;
  }
  // Tells balloons and clocks apart by component, as both hang under the same parent.
  template <class T>
  std::vector<T*> SpawnedWith() {
    std::vector<T*> out;
    for (GameObject* o : Spawned())
      if (auto* c = o->GetComponent<T>()) out.push_back(c);
    return out;
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
  float SliderOf(const std::string& path) { return Find(path)->GetComponent<Slider>()->value; }
  // A press on the first spawned balloon that is (or is not) wanted.
  FlashCardPecahkanBuih* Balloon(bool wanted) {
    // Returns null when no such balloon is on the field, so callers check the result before they
    // press it.
    for (auto* b : SpawnedWith<FlashCardPecahkanBuih>())
      if (b->status == wanted) return b;
    return nullptr;
  }

  MiniGamePilihBelon* game = nullptr;
};

TEST_F(MiniGamePilihBelonTest, FirstRunShowsNoRecordAndTheWantedKindsAreTheFirstThreeAfterTheShuffle) {
  Start();
  EXPECT_EQ(TextOf("/Best"), "0");
  EXPECT_EQ(TextOf("/BestName"), "");
  EXPECT_EQ(TextOf("/Score"), "0");
  EXPECT_EQ(game->currentTime, 60);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    // The scene gives three null entries, and the game fills them from the front of the shuffled
    // list. Comparing the pointers shows that they are the same prefabs, not just ones that look
    // alike.
    ASSERT_EQ(game->prefabBelonWanted[i].get(), game->prefabBelon[i].get());
    EXPECT_EQ(Find("/Wanted" + std::to_string(i))->GetComponent<SpriteRenderer>()->sprite,
              game->prefabBelon[i]->GetComponent<SpriteRenderer>()->sprite);
    ids.push_back(game->prefabBelon[i]->GetComponent<FlashCardPecahkanBuih>()->id);
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_NE(ids[0], ids[2]);
  // Every spawned balloon is wanted exactly when its kind is one of the three.
  RunFor(8.5);
  auto balloons = SpawnedWith<FlashCardPecahkanBuih>();
  // Ticks at 0 to 8 s give nine balloons, and the run stops before the tenth tick, which would
  // bring a clock.
  ASSERT_GE(balloons.size(), 8u);
  for (auto* b : balloons) {
    bool wanted = b->id == ids[0] || b->id == ids[1] || b->id == ids[2];
    EXPECT_EQ(b->status, wanted) << b->id;
    EXPECT_EQ(b->belonType, FlashCardPecahkanBuih::BelonType::normal);
  }
}

TEST_F(MiniGamePilihBelonTest, EveryTenthTickIsAClockAndBalloonsDriftPerFrame) {
  Start();
  RunFor(0.05);
  ASSERT_EQ(Spawned().size(), 1u);  // the first tick comes at once
  GameObject* first = Spawned()[0];
  float x = first->transform().position().x;
  // Ten frames of a 60th of a second, so the drift is ten times movespeed.
  Step(10);
  EXPECT_NEAR(first->transform().position().x, x - 10 * first->GetComponent<FlashCardPecahkanBuih>()->movespeed, 1e-4);
  // With the frames already run, this ends a little before 9 s. The first tick came at 0 s, so
  // nine have passed; the next 0.4 s crosses 9 s and brings the tenth, which is the clock.
  RunFor(8.6);
  EXPECT_EQ(game->totalBelonSpawn, 9);
  EXPECT_TRUE(SpawnedWith<PecahkanClock>().empty());
  RunFor(0.4);
  EXPECT_EQ(game->totalBelonSpawn, 10);
  ASSERT_EQ(SpawnedWith<PecahkanClock>().size(), 1u);
  EXPECT_EQ(SpawnedWith<FlashCardPecahkanBuih>().size(), 9u);
}

// movespeed is a 60th of a second's drift: a slow browser's 12 frames a second or a 120 Hz
// screen moves balloons and clocks as far in a second as 60 frames do.
TEST_F(MiniGamePilihBelonTest, BalloonsAndClocksDriftAsFarInASecondAtAnyFrameRate) {
  Start();
  RunFor(9.1);
  ASSERT_EQ(SpawnedWith<PecahkanClock>().size(), 1u);
  GameObject* clock = SpawnedWith<PecahkanClock>()[0]->gameObject();
  // Takes the last balloon in the list, the newest one, so that it is still on the field after the
  // further 1.5 s of drift measured below.
  GameObject* balloon = SpawnedWith<FlashCardPecahkanBuih>().back()->gameObject();
  const float balloonPace = 60 * balloon->GetComponent<FlashCardPecahkanBuih>()->movespeed;
  const float clockPace = 60 * clock->GetComponent<PecahkanClock>()->movespeed;
  for (double step : {1.0 / 12, 1.0 / 120, 1.0 / 60}) {
    const float b = balloon->transform().position().x, c = clock->transform().position().x;
    // Frames that make up half a second: 6, 60 and 30 for the three steps. Rounding matters, as a
    // quotient that falls just under 6 would be cut to 5 and the distance would come out short.
    const int frames = static_cast<int>(std::lround(0.5 / step));
    for (int i = 0; i < frames; ++i) engine->Step(step);
    EXPECT_NEAR(balloon->transform().position().x, b - balloonPace / 2, 1e-3) << step;
    EXPECT_NEAR(clock->transform().position().x, c - clockPace / 2, 1e-3) << step;
  }
}

TEST_F(MiniGamePilihBelonTest, PressesScoreAndAreIgnoredWhileNotPlaying) {
  Start();
  // Twelve balloons and one clock have been spawned by now, enough for this seed to offer both
  // wanted and unwanted kinds.
  RunFor(12.5);
  FlashCardPecahkanBuih* wrong = Balloon(false);
  ASSERT_NE(wrong, nullptr);
  wrong->OnMouseDown();
  // A wrong press takes 30 points and the score may go below zero. The right press that follows
  // adds 100, which gives the 70 checked further down.
  EXPECT_EQ(game->totalScore, -30);
  EXPECT_EQ(TextOf("/Score"), "-30");
  EXPECT_EQ(game->frenzyCounter, 0);
  FlashCardPecahkanBuih* right = Balloon(true);
  ASSERT_NE(right, nullptr);
  right->OnMouseDown();
  EXPECT_EQ(TextOf("/Score"), "70");
  EXPECT_EQ(game->frenzyCounter, 1);
  EXPECT_FLOAT_EQ(SliderOf("/Frenzy Meter"), 1);
  EXPECT_TRUE(right->gameObject()->destroyRequested());

  // Stops play by hand, without a game over, so that only the effect of this flag is tested.
  game->flagIsPlaying = false;
  FlashCardPecahkanBuih* ignored = Balloon(true);
  ASSERT_NE(ignored, nullptr);
  size_t clicks = 0;
  ignored->OnMouseDown();
  for (auto& line : Log::Lines()) clicks += line.find("click belon") != std::string::npos;
  // Two presses counted and one was ignored, yet there are three log lines: the click is logged
  // even when the game does not act on it. The balloon and the score must stay as they were.
  EXPECT_EQ(clicks, 3u);
  EXPECT_FALSE(ignored->gameObject()->destroyRequested());
  EXPECT_EQ(game->totalScore, 70);
}

TEST_F(MiniGamePilihBelonTest, ClocksAddTimeUpToTheMaximumFromTheNextCountdownStep) {
  Start(60);
  RunFor(10.05);
  auto clocks = SpawnedWith<PecahkanClock>();
  ASSERT_EQ(clocks.size(), 1u);
  // The countdown takes its first step at 1 s, not at 0 s like the spawn ticks, so ten steps have
  // gone by here.
  EXPECT_EQ(game->currentTime, 50);
  // Close enough to 60 for the small clock to hit the cap. Only currentTime is changed, so the
  // slider still shows the 50 written by the last countdown step.
  game->currentTime = 57;
  clocks[0]->OnMouseDown();
  EXPECT_EQ(game->currentTime, 60);
  EXPECT_FLOAT_EQ(SliderOf("/Timer"), 50);  // the slider catches up at the next step
  RunFor(1.0);
  EXPECT_FLOAT_EQ(SliderOf("/Timer"), 59);
}

TEST_F(MiniGamePilihBelonTest, AFullMeterStartsTheFrenzyAtTheNextTickAndTheBigClockEndsIt) {
  Start(60);
  RunFor(0.5);
  // Ten correct presses make 1000 points and fill the meter. Calling the method directly leaves
  // the balloon on the field alone, so the clearing at the start of the frenzy can be seen.
  for (int i = 0; i < 10; ++i) game->CorrectBelon();
  EXPECT_FALSE(game->flagFrenzy);  // not yet: the next spawn tick decides
  size_t before = Spawned().size();
  EXPECT_EQ(before, 1u);
  RunFor(0.55);  // the tick at 1 s
  EXPECT_TRUE(game->flagFrenzy);
  EXPECT_EQ(game->frenzyCounter, 0);
  EXPECT_FLOAT_EQ(SliderOf("/Frenzy Meter"), 10);
  EXPECT_TRUE(Find("/Frenzy")->activeSelf());
  auto wave = SpawnedWith<FlashCardPecahkanBuih>();
  ASSERT_EQ(wave.size(), 3u);  // the field was cleared, then one balloon at every point
  int kind = wave[0]->id;
  for (auto* b : wave) {
    EXPECT_EQ(b->id, kind);
    EXPECT_TRUE(b->status);
    EXPECT_EQ(b->belonType, FlashCardPecahkanBuih::BelonType::frenzy);
  }
  int time = game->currentTime;
  // Frenzy presses score but leave the meter alone.
  wave[0]->OnMouseDown();
  // The 1000 points from before plus 100 for this balloon; the frenzy changes the meter's rule,
  // not the score.
  EXPECT_EQ(game->totalScore, 1100);
  EXPECT_EQ(game->frenzyCounter, 0);
  RunFor(1.0);
  EXPECT_FALSE(Find("/Frenzy")->activeSelf());
  RunFor(4.0);
  // Five waves of three balloons make 15, less the one pressed. No further wave may come between
  // here and the big clock.
  EXPECT_EQ(SpawnedWith<FlashCardPecahkanBuih>().size(), 14u);
  EXPECT_TRUE(SpawnedWith<PecahkanClock>().empty());
  // The frenzy began at about 1 s. There was no clock at about 6 s and there is one at about 7 s,
  // so it follows the last wave after a pause.
  RunFor(1.0);
  auto big = SpawnedWith<PecahkanClock>();
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0]->clock, PecahkanClock::Clock::big);
  EXPECT_EQ(game->currentTime, time);  // the countdown stood still
  // The ticks at 0 s and 1 s. The one that opened the frenzy still counts, but the waves and the
  // big clock do not.
  EXPECT_EQ(game->totalBelonSpawn, 2);
  big[0]->OnMouseDown();
  EXPECT_FALSE(game->flagFrenzy);
  EXPECT_EQ(game->currentTime, 60);
  EXPECT_FLOAT_EQ(SliderOf("/Frenzy Meter"), 0);
  // The end of the frenzy starts a new full second for both ticks and countdown: nothing after 0.9
  // s, one step of each after 1.1 s. The old rhythm is not picked up again.
  RunFor(0.9);
  EXPECT_EQ(game->totalBelonSpawn, 2);
  RunFor(0.2);
  EXPECT_EQ(game->totalBelonSpawn, 3);
  EXPECT_EQ(game->currentTime, 59);
}

TEST_F(MiniGamePilihBelonTest, TheBigClockEscapingEndsTheFrenzyWithoutTime) {
  Start(60);
  RunFor(0.5);
  for (int i = 0; i < 10; ++i) game->CorrectBelon();
  RunFor(6.6);
  auto big = SpawnedWith<PecahkanClock>();
  ASSERT_EQ(big.size(), 1u);
  int time = game->currentTime;
  GameObject* zone = Find("/Frenzy");  // any object tagged "Reset" will do
  zone->tag = "Reset";
  // Calls the handler directly, so the clock need not drift to a real zone and no overlap is
  // needed. Only the tag of the other object decides. The frenzy has to end here as well, or the
  // countdown would stay stopped.
  big[0]->OnTriggerEnter2D(*zone->AddComponent<BoxCollider2D>());
  EXPECT_FALSE(game->flagFrenzy);
  EXPECT_EQ(game->currentTime, time);
  EXPECT_TRUE(big[0]->gameObject()->destroyRequested());
}

TEST_F(MiniGamePilihBelonTest, TimeUpEndsTheGameClearsTheFieldAndAnEqualScoreIsNoRecord) {
  // Stored before Start so that the game finds it when it loads. Nothing is pressed, so the final
  // score of 0 equals the record, and only a higher score may replace it.
  PreferenceStore::SetInt("High Score Pecahkan Belon", 0);
  Start(3);
  RunFor(2.9);
  EXPECT_FALSE(game->flagGameOver);
  RunFor(0.2);
  EXPECT_TRUE(game->flagGameOver);
  EXPECT_TRUE(Find("/Over")->activeSelf());
  EXPECT_EQ(TextOf("/Over/Title"), "Masa Tamat");
  EXPECT_EQ(TextOf("/Over/Score"), "0");
  Step();
  EXPECT_TRUE(Spawned().empty());
  RunFor(3);
  EXPECT_TRUE(Spawned().empty());  // nothing new after the end
  // The countdown stops at zero and does not run on below it in the three seconds after the end.
  EXPECT_EQ(game->currentTime, 0);
  EXPECT_FALSE(Find("/Badge")->activeSelf());
  EXPECT_FALSE(Find("/Name")->activeSelf());
  // The default comes back only if the key was never written, which shows that the name was left
  // alone too.
  EXPECT_EQ(PreferenceStore::GetString("High Score Name Pecahkan Belon", "unset"), "unset");
}

TEST_F(MiniGamePilihBelonTest, ANewRecordIsKeptAtOnceAsNoNameThenWithTheTypedName) {
  struct Case {
    const char* typed;
    bool confirm;
    const char* kept;
  };
  // A typed name that is confirmed, an empty one that is confirmed and kept as empty, and a typed
  // name never confirmed, where "No Name" stays.
  for (Case c : {Case{"Aisyah", true, "Aisyah"}, Case{"", true, ""}, Case{"Ali", false, "No Name"}}) {
    // Set again on each pass, because the pass before left 200 as the record. Against that, the
    // same score of 200 would only be equal and no new record would be found.
    PreferenceStore::SetInt("High Score Pecahkan Belon", 150);
    PreferenceStore::SetString("High Score Name Pecahkan Belon", "Adam");
    Start(2);
    EXPECT_EQ(TextOf("/Best"), "150");
    EXPECT_EQ(TextOf("/BestName"), "Adam");
    // Two correct balloons make 200 points, above the 150 stored.
    game->CorrectBelon();
    game->CorrectBelon();
    RunFor(2.1);
    ASSERT_TRUE(game->flagGameOver);
    EXPECT_TRUE(Find("/Badge")->activeSelf());
    EXPECT_TRUE(Find("/Name")->activeSelf());
    EXPECT_EQ(PreferenceStore::GetInt("High Score Pecahkan Belon"), 200);
    EXPECT_EQ(PreferenceStore::GetString("High Score Name Pecahkan Belon"), "No Name");
    EXPECT_EQ(TextOf("/Best"), "150");  // the labels change only with the name
    Find("/Name/Field")->GetComponent<InputField>()->SetText(c.typed);
    if (c.confirm) game->UpdateHighScore();
    // Typing alone stores nothing; the name is written by UpdateHighScore, which also brings both
    // labels up to date.
    EXPECT_EQ(PreferenceStore::GetString("High Score Name Pecahkan Belon"), c.kept) << c.typed;
    EXPECT_EQ(TextOf("/BestName"), c.confirm ? c.kept : "Adam");
    EXPECT_EQ(TextOf("/Best"), c.confirm ? "200" : "150");
  }
}

}  // namespace
}  // namespace tunas::test
