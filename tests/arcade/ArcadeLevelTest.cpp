// Levels of the timed arcade games: at level 2 the items' templates move faster (LevelPace), and a
// great result at the game's end (ArcadeGreatResult) shows its mark, which the scene's GameLevel
// counts as three stars and answers with the offer of the harder level.
#include <gtest/gtest.h>

#include "arcade/FlashCardPecahkanBuih.h"
#include "arcade/GameManagerTangkapIkan.h"
#include "arcade/MiniGamePilihBelon.h"
#include "arcade/PecahkanClock.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "prompts/GameLevel.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

constexpr const char* kItems = R"(
objects:
  - name: Level
    components: [ { GameLevel: { gameName: ujian } } ]
  - name: Belon
    components:
      - FlashCardPecahkanBuih: { movespeed: 0.1 }
      - LevelPace: { faster: [1, 1.5] }
  - name: Ikan
    components:
      - Tween: { id: turun, type: LocalMove, relative: true, to: [0, -300, 0], duration: 6, ease: Linear, autoPlay: true }
      - Tween: { id: lain, type: Scale, to: [2, 2, 1], duration: 6, autoPlay: true }
      - LevelPace: { faster: [1, 2], tween: turun }
)";

class ArcadeLevelTest : public EngineTest {};

TEST_F(ArcadeLevelTest, AtLevelTwoTheItemsDriftAndFallFaster) {
  for (int level : {1, 2}) {
    PreferenceStore::SetInt(std::string(GameLevel::kLevelKey) + "ujian", level);
    Load(kItems);
    auto* balloon = Find("/Belon")->GetComponent<FlashCardPecahkanBuih>();
    EXPECT_FLOAT_EQ(balloon->movespeed, level == 1 ? 0.1f : 0.15f) << level;
    auto tweens = Find("/Ikan")->GetComponents<Tween>();
    EXPECT_FLOAT_EQ(tweens[0]->duration, level == 1 ? 6.f : 3.f) << level;
    EXPECT_FLOAT_EQ(tweens[1]->duration, 6.f) << "only the named tween";
    RunFor(3.05);
    // The fall ends on time at its new pace: all the way down at level 2, half way at level 1.
    EXPECT_NEAR(Find("/Ikan")->transform().localPosition.y, level == 1 ? -150.f : -300.f, 4.f) << level;
  }
}

class ArcadeGreatResultTest : public EngineTest {
 protected:
  ArcadeGreatResultTest() {
    std::string error;
    if (!SceneLoader::Install(*engine, error)) ADD_FAILURE() << error;
  }
  bool Shown(const char* path) { return Find(path)->activeInHierarchy(); }
};

// The real games' items, spawned at level 2, carry the faster pace of their templates.
TEST_F(ArcadeGreatResultTest, AtLevelTwoTheGamesSpawnFasterItems) {
  for (int level : {1, 2}) {
    PreferenceStore::SetInt(std::string(GameLevel::kLevelKey) + "pecahkan belon", level);
    PreferenceStore::SetInt(std::string(GameLevel::kLevelKey) + "tangkap ikan", level);
    ASSERT_TRUE(engine->LoadNow("pecahkan belon"));
    RunFor(9.5);  // the tenth spawn is a clock, which keeps the balloons' pace
    int balloons = 0;
    for (auto* b : Object::FindObjectsOfType<FlashCardPecahkanBuih>()) {
      EXPECT_FLOAT_EQ(b->movespeed, level == 1 ? 0.027f : 0.027f * 1.35f) << level;
      ++balloons;
    }
    EXPECT_GT(balloons, 0);
    auto clocks = Object::FindObjectsOfType<PecahkanClock>();
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_FLOAT_EQ(clocks[0]->movespeed, level == 1 ? 0.027f : 0.027f * 1.35f) << level;
    ASSERT_TRUE(engine->LoadNow("tangkap ikan"));
    // Looked at every half second: a bomb caught early ends the game and clears what fell.
    int falling = 0;
    for (int look = 0; look < 8 && falling == 0; ++look) {
      RunFor(0.5);
      for (auto& item : GameManagerTangkapIkan::Instance()->parentSpawn->children())
        for (Tween* t : item->GetComponents<Tween>())
          if (t->id == "turun") {
            EXPECT_FLOAT_EQ(t->duration, level == 1 ? 6.5f : 6.5f / 1.3f) << level;
            ++falling;
          }
    }
    EXPECT_GT(falling, 0);
  }
}

TEST_F(ArcadeGreatResultTest, AGreatGameShowsItsMarkAndOffersTheHarderLevelAtEachLevelsOwnMark) {
  const struct {
    const char* scene;
    int level, result;
    bool great;
  } cases[] = {
      {"pecahkan belon", 1, 1400, false}, {"pecahkan belon", 1, 1500, true}, {"pecahkan belon", 2, 1900, false},
      {"tangkap ikan", 1, 20, true},      {"tangkap ikan", 2, 24, false},     {"tangkap ikan", 2, 25, true},
  };
  for (const auto& c : cases) {
    const std::string game = c.scene;
    PreferenceStore::SetInt(std::string(GameLevel::kLevelKey) + game, c.level);
    ASSERT_TRUE(engine->LoadNow(game));
    Step(2);
    if (auto* b = MiniGamePilihBelon::Instance()) {
      b->totalScore = c.result;
      b->GameOver();
    } else {
      auto* f = GameManagerTangkapIkan::Instance();
      ASSERT_TRUE(f);
      f->fishCollected = c.result;
      f->GameOver();
    }
    Step(3);
    const std::string what = game + " level " + std::to_string(c.level) + " result " + std::to_string(c.result);
    EXPECT_EQ(Shown("/Canvas/GameOver/Hebat"), c.great) << what;
    EXPECT_EQ(Shown("/Canvas/GameOver/BtnHarder"), c.great && c.level == 1) << what << ": no level above 2";
    EXPECT_EQ(Shown("/Canvas/GameOver/BtnEasier"), c.level == 2) << what;
    const std::string count = std::string(GameLevel::kThreeStarsKey) + game + " " + std::to_string(c.level);
    EXPECT_EQ(PreferenceStore::GetInt(count), c.great ? 1 : 0) << what;
    PreferenceStore::SetInt(count, 0);
  }
}

}  // namespace
}  // namespace tunas::test
