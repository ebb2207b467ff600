// The fish-catching game: the spawn cycle, catches through real contacts with the player, lanes,
// the rain of fish and its big fish, the two ways to end, and the record shown as "x N".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "arcade/GameManagerTangkapIkan.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorImage.h"
#include "platform/world/SpriteRenderer.h"
#include "rewards/StarManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Builds a small fish-game scene from YAML text and checks the running manager while frames are
// stepped in game time. Start seeds the random source, fills in the game length, loads the scene
// and keeps the manager's instance, so every test calls it first. A test then either waits for the
// manager's own spawn ticks, or places items and calls the capture methods itself, and reads back
// labels, sliders, log lines and stored preferences. Positions are in Laut's local units: lanes at
// -100, 0 and 100, the player at y -110, spawn points at y 150.
const char* kScene = R"(
objects:
  - name: Main Camera
    components: [ Camera: { orthographicSize: 5 } ]
  - name: Game
    components:
      - GameManagerTangkapIkan:
          goPlayer: /Laut/Pemain
          textFishCollected: /Ikan
          textGameOverFishCollected: /Over/Ikan
          goSpawnPos: [/Laut/T0, /Laut/T1, /Laut/T2]
          prefabFishSpawn: template:ikan
          prefabBigFishSpawn: template:ikan_besar
          prefabStarSpawn: template:ikan_bintang
          prefabBombSpawn: template:ikan_bom
          prefabClockSpawn: template:ikan_jam
          prefabWord: template:arcade_kata
          parentSpawn: /Laut/Barang
          prefabFrenzy: /Frenzy
          panelGameOver: /Over
          textGameOverTitle: /Over/Title
          sliderTimer: /Timer
          maxTime: TIME
          sliderFrenzy: /Meter
          textHighScore: /Best
          textHighScoreName: /BestName
          panelInputHighScore: /Name
          goNewHighScore: /Badge
          inputFieldHighScore: /Name/Field
          clipFish: sfx:collect
          clipBomb: sfx:bomb
          svgFish: [pic:fish, pic:tropical_fish, pic:blowfish]
          goSvgFishRelated: [/Ikon]
      - PlayAudio: {}
      - StarManager: {}
  - name: Laut
    scale: [0.03, 0.03, 1]
    children:
      - name: Pemain
        position: [0, -110, 0]
        components: [ TangkapIkan: {}, Rigidbody2D: { bodyType: Kinematic }, BoxCollider2D: { size: [70, 70] } ]
      - { name: T0, position: [-100, 150, 0] }
      - { name: T1, position: [0, 150, 0] }
      - { name: T2, position: [100, 150, 0] }
      - { name: Barang }
  - { name: Ikon, components: [ VectorImage: {} ] }
  - { name: Frenzy, active: false }
  - { name: Timer, components: [ Slider: {} ] }
  - { name: Meter, components: [ Slider: {} ] }
  - { name: Ikan, components: [ Text: {} ] }
  - { name: Best, components: [ Text: {} ] }
  - { name: BestName, components: [ Text: { text: "?" } ] }
  - { name: Badge, active: false }
  - name: Over
    active: false
    children:
      - { name: Title, components: [ Text: {} ] }
      - { name: Ikan, components: [ Text: {} ] }
  - name: Name
    active: false
    children:
      - { name: Field, components: [ InputField: {} ] }
)";

class GameManagerTangkapIkanTest : public EngineTest {
 protected:
  // Seeding comes before the load because the fish picture is already chosen by the time Start
  // returns. The one frame after the load lets the components start before the instance is read. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void Start(int maxTime = 60, unsigned seed = 5) {
    Random::Seed(seed);
    std::string yaml = kScene;
    // Replaces the first "TIME" in the text. The search is case-sensitive, so the key maxTime in
    // the same line is not hit.
    yaml.replace(yaml.find("TIME"), 4, std::to_string(maxTime));
    Load(yaml);
    Step();
    game = GameManagerTangkapIkan::Instance();
    ASSERT_NE(game, nullptr);
  }
  // Lists what is under Barang in child order, for one tag or, with an empty tag, for all. Objects
  // already marked for destruction are left out, since they can stay among the children until the
  // engine removes them.
  std::vector<GameObject*> Spawned(const std::string& tag = "") {
    std::vector<GameObject*> out;
    for (auto& c : Find("/Laut/Barang")->children())
      if (!c->destroyRequested() && (tag.empty() || c->tag == tag)) out.push_back(c.get());
    return out;
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
  // Keeps the random items out of the way: the field is cleared each frame.
  void ClearField() {
    // Spawned returns a separate vector, so marking objects here does not disturb the list being
    // walked.
    for (GameObject* o : Spawned()) Object::Destroy(o);
  }

  GameManagerTangkapIkan* game = nullptr;
};

TEST_F(GameManagerTangkapIkanTest, StartShowsCountsAsFishAndPicksOneFishPicture) {
  Start();
  EXPECT_EQ(TextOf("/Ikan"), "x 0");
  EXPECT_EQ(TextOf("/Best"), "x 0");
  EXPECT_EQ(TextOf("/BestName"), "");
  ASSERT_GE(game->randFish, 0);
  ASSERT_LT(game->randFish, 3);
  auto fish = game->svgFish[static_cast<size_t>(game->randFish)];
  EXPECT_EQ(Find("/Ikon")->GetComponent<VectorImage>()->sprite, fish);
  RunFor(0.95);
  EXPECT_TRUE(Spawned().empty());  // the first tick comes after a second
  EXPECT_EQ(game->currentTime, 60);
  // Called directly, so the fish is there without waiting for a tick. No frame runs before the
  // checks, which is why its position can be compared exactly with the spawn point.
  game->SpawnFish({-100, 150});
  auto made = Spawned("Fish");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetComponent<SpriteRenderer>()->sprite, fish);
  EXPECT_EQ(made[0]->transform().localPosition, (Vector3{-100, 150, 0}));
}

TEST_F(GameManagerTangkapIkanTest, FiveTicksOfFishOrBombThenOneOfClockOrStar) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Start(200, seed);
    // Moves the checks to the half second between ticks. Each later run of 1.0 s then contains
    // exactly one tick, well away from its edges, and the cleared field must hold exactly one
    // item.
    RunFor(0.5);
    std::map<std::string, int> seen;
    for (int tick = 1; tick <= 18; ++tick) {
      ClearField();
      RunFor(1.0);
      auto items = Spawned();
      ASSERT_EQ(items.size(), 1u) << "tick " << tick;
      const std::string& tag = items[0]->tag;
      ++seen[tag];
      Vector3 at = items[0]->transform().localPosition;
      EXPECT_TRUE(at.x == -100 || at.x == 0 || at.x == 100) << at.x;  // at a spawn point's lane
      // The counter goes 1, 2, 3, 4, 5 and back to 0 on the sixth tick. Eighteen ticks are three
      // full rounds: tick 7 gives 7 % 6 = 1, a fish or bomb again, and tick 18 gives 0, a clock or
      // star.
      if (tick % 6 == 0) {
        EXPECT_TRUE(tag == "Time" || tag == "Star") << tick << " " << tag;
        EXPECT_EQ(game->itemSpawnCounter, 0);
      } else {
        EXPECT_TRUE(tag == "Fish" || tag == "Enemy") << tick << " " << tag;
        EXPECT_EQ(game->itemSpawnCounter, tick % 6);
      }
    }
    EXPECT_GT(seen["Fish"], 0);
  }
}

TEST_F(GameManagerTangkapIkanTest, ItemsComingDownTheLaneAreCaught) {
  Start(60);
  game->CancelInvoke("SpawnItem");  // only the items placed here
  game->SpawnFish({0, 150});
  game->SpawnClock({100, 150});  // another lane: it passes by
  // Set below the maximum of 60, so the five seconds a clock adds later are not hidden by the cap.
  // The countdown keeps running although SpawnItem was cancelled.
  game->currentTime = 40;
  RunFor(4.5);
  EXPECT_EQ(game->fishCollected, 1);
  EXPECT_EQ(TextOf("/Ikan"), "x 1");
  EXPECT_EQ(game->frenzyCounter, 1);
  EXPECT_TRUE(Log::Contains("collide with fish"));
  EXPECT_FALSE(Log::Contains("collide with time"));
  EXPECT_FLOAT_EQ(Find("/Meter")->GetComponent<Slider>()->value, 1);

  // Taken as a starting figure, so the check holds whatever total the star manager began with. The
  // same sum must also reach the preference store.
  int stars = StarManager::Instance()->totalStar;
  game->MoveRight();
  game->SpawnClock({100, 150});
  game->SpawnStar({100, 150});
  int time = game->currentTime;
  RunFor(4.5);
  EXPECT_EQ(StarManager::Instance()->totalStar, stars + 10);
  EXPECT_EQ(PreferenceStore::GetInt("Total Star Collected"), stars + 10);
  EXPECT_EQ(game->fishCollected, 1);  // a star is no fish
  EXPECT_EQ(game->frenzyCounter, 1);
  EXPECT_TRUE(Log::Contains("collide with time"));
  EXPECT_GE(game->currentTime, time);  // five more seconds outweigh the four or five gone by

  game->currentTime = 58;
  // 58 + 5 would be 63, so the result shows that the cap is maxTime.
  game->CaptureClock();
  EXPECT_EQ(game->currentTime, 60);  // capped
}

// Presses against the outer lane must be dropped, not saved up. From 0, three presses right end at
// 100; if the two extra ones were remembered, three presses left would only come back to 0 instead
// of reaching -100. The last press right has to work at once for the same reason.
TEST_F(GameManagerTangkapIkanTest, LanesStopAtTheOuterOnes) {
  Start();
  Transform& player = Find("/Laut/Pemain")->transform();
  for (int i = 0; i < 3; ++i) game->MoveRight();
  EXPECT_EQ(player.localPosition, (Vector3{100, -110, 0}));
  for (int i = 0; i < 3; ++i) game->MoveLeft();
  EXPECT_EQ(player.localPosition, (Vector3{-100, -110, 0}));
  game->MoveRight();
  EXPECT_EQ(player.localPosition.x, 0.0f);
}

TEST_F(GameManagerTangkapIkanTest, TenFishBringARainAtTheNextTickAndTheBigFishEndsIt) {
  Start(60);
  RunFor(0.5);
  // Calls the capture directly ten times, which fills the meter without waiting for fish to fall.
  // The rain does not start here: the next spawn tick looks at the counter.
  for (int i = 0; i < 10; ++i) game->CaptureFish();
  EXPECT_FALSE(game->flagFrenzy);
  RunFor(0.55);  // the first tick, at 1 s
  EXPECT_TRUE(game->flagFrenzy);
  EXPECT_EQ(game->itemSpawnCounter, 1);  // the tick still counts
  auto wave = Spawned();
  ASSERT_EQ(wave.size(), 3u);
  for (GameObject* fish : wave) EXPECT_EQ(fish->tag, "Fish");
  game->CaptureFish();  // during the rain: a fish, but not for the meter
  EXPECT_EQ(game->fishCollected, 11);
  // The counter went back to 0 when the rain began, while the slider stays at 10 until the rain
  // ends. The two are therefore not equal during the rain.
  EXPECT_EQ(game->frenzyCounter, 0);
  EXPECT_FLOAT_EQ(Find("/Meter")->GetComponent<Slider>()->value, 10);
  int time = game->currentTime;
  // The rain began at about 1 s, so this run stops just short of 4 s and the next 0.2 s crosses
  // it: the big fish comes about three seconds after the start of the rain.
  RunFor(2.9);
  EXPECT_TRUE(Spawned("Big Fish").empty());
  RunFor(0.2);
  auto big = Spawned("Big Fish");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0]->transform().localPosition.x, 0.0f);  // the middle point, just set off
  EXPECT_NEAR(big[0]->transform().localPosition.y, 150.0f, 15.0f);
  // The countdown stands still during the rain, so the rain costs the player no time.
  EXPECT_EQ(game->currentTime, time);
  // Five waves at every point, minus the three the middle lane's player caught on the way down.
  size_t fish = Spawned("Fish").size() + static_cast<size_t>(game->fishCollected - 11);
  EXPECT_EQ(fish, 15u);
  int before = game->fishCollected;
  // Ends the rain and adds ten fish in one go. Those ten do not count towards the next rain, as
  // the meter is at 0 afterwards.
  game->CaptureBigFish();
  EXPECT_FALSE(game->flagFrenzy);
  EXPECT_EQ(game->fishCollected, before + 10);
  EXPECT_FLOAT_EQ(Find("/Meter")->GetComponent<Slider>()->value, 0);
  // Ticks and countdown start again with a full second's wait from the end of the rain: nothing
  // has moved after 0.9 s, and both have taken one step after 1.1 s.
  RunFor(0.9);
  EXPECT_EQ(game->itemSpawnCounter, 1);
  RunFor(0.2);
  EXPECT_EQ(game->itemSpawnCounter, 2);
  EXPECT_EQ(game->currentTime, time - 1);
}

TEST_F(GameManagerTangkapIkanTest, ABigFishThatGetsByStillEndsTheRain) {
  Start(60);
  game->MoveLeft();  // out of the big fish's lane
  RunFor(0.5);
  for (int i = 0; i < 10; ++i) game->CaptureFish();
  RunFor(3.6);
  auto big = Spawned("Big Fish");
  ASSERT_EQ(big.size(), 1u);
  ASSERT_TRUE(game->flagFrenzy);
  int time = game->currentTime;
  Object::Destroy(big[0]);  // as the clean-up zone below the cat does
  // Destroy only marks the object. The frames let the removal happen and the game respond to it.
  Step(2);
  EXPECT_FALSE(game->flagFrenzy);
  // Ten fish were counted by hand and the left lane can add at most one from each of the five
  // waves, so 15 is the most possible here. The big fish's ten would bring the count to 20 or
  // more.
  EXPECT_LT(game->fishCollected, 20);  // nothing for the big fish that got away
  EXPECT_FLOAT_EQ(Find("/Meter")->GetComponent<Slider>()->value, 0);
  RunFor(1.1);
  EXPECT_EQ(game->currentTime, time - 1);  // the clock goes on
}

// A position of zero passed to SpawnFish stands for "none given", and the game picks a spawn point
// itself. T1 is moved to the origin so that one real point has that same value; a fish there is
// valid too. Twelve fish give the random choice several chances to go wrong.
TEST_F(GameManagerTangkapIkanTest, ASpawnPointAtTheOriginMeansAnyPoint) {
  Start();
  game->CancelInvoke("SpawnItem");
  Find("/Laut/T1")->transform().localPosition = Vector3{0, 0, 0};
  for (int i = 0; i < 12; ++i) game->SpawnFish({0, 0});
  for (GameObject* fish : Spawned()) {
    Vector3 at = fish->transform().localPosition;
    bool aPoint = at == Vector3{-100, 150, 0} || at == Vector3{100, 150, 0} || at == Vector3{0, 0, 0};
    EXPECT_TRUE(aPoint) << at.x << ", " << at.y;
  }
}

TEST_F(GameManagerTangkapIkanTest, ABombEndsWithGameOverAndTimeUpWithMasaTamat) {
  Start(60);
  game->CancelInvoke("SpawnItem");
  game->SpawnBomb({0, 150});
  RunFor(4.5);
  EXPECT_TRUE(game->flagGameOver);
  EXPECT_TRUE(Log::Contains("collide with enemy"));
  EXPECT_EQ(TextOf("/Over/Title"), "Game Over");
  EXPECT_EQ(TextOf("/Over/Ikan"), "x 0");
  EXPECT_FALSE(Find("/Badge")->activeSelf());

  // Loads the scene again for a second, two-second game. The game pointer now refers to the new
  // manager; anything kept from the first game must not be used after this.
  Start(2);
  game->CaptureFish();
  // Just past the two seconds. One fish beats the record of 0, so the name panel opens and the
  // record is stored at once under "No Name", before anything is typed.
  RunFor(2.1);
  EXPECT_TRUE(game->flagGameOver);
  EXPECT_EQ(TextOf("/Over/Title"), "Masa Tamat");
  EXPECT_EQ(TextOf("/Over/Ikan"), "x 1");
  EXPECT_TRUE(Find("/Name")->activeSelf());
  EXPECT_EQ(PreferenceStore::GetInt("High Score Tangkap Ikan"), 1);
  EXPECT_EQ(PreferenceStore::GetString("High Score Name Tangkap Ikan"), "No Name");
  Find("/Name/Field")->GetComponent<InputField>()->SetText("Mei Ling");
  game->UpdateHighScore();
  EXPECT_EQ(TextOf("/Best"), "x 1");
  EXPECT_EQ(PreferenceStore::GetString("High Score Name Tangkap Ikan"), "Mei Ling");
  // Three seconds would hold several spawn ticks, so an empty field shows that spawning stopped
  // with the game.
  RunFor(3);
  EXPECT_TRUE(Spawned().empty());
}

}  // namespace
}  // namespace tunas::test
