// Content variety: the bag that draws without repeats across visits, the flash cards' word for a
// visit, and the level offer after three stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "learning/FlashCardVariety.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "prompts/ContentBag.h"
#include "prompts/GameLevel.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

class ContentVarietyTest : public EngineTest {};

TEST_F(ContentVarietyTest, BagGivesEveryEntryOnceBeforeAnyRepeats) {
  Random::Seed(3);
  // 10 entries drawn four at a time: the first ten draws (two rounds and a half) hold every entry
  // once, and a draw that crosses a refill never repeats within itself.
  std::vector<int> seen;
  for (int round = 0; round < 5; ++round) {
    std::vector<int> drawn = ContentBag::Draw("t", 10, 4);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u) << "round " << round;
    seen.insert(seen.end(), drawn.begin(), drawn.end());
  }
  std::set<int> firstTen(seen.begin(), seen.begin() + 10);
  EXPECT_EQ(firstTen.size(), 10u);
}

TEST_F(ContentVarietyTest, BagStartsAfreshWhenTheStoredOrderDoesNotFit) {
  for (const char* stored : {"7,x", "1,1", "12", "-1", "3,,4"}) {
    PreferenceStore::SetString(std::string(ContentBag::kKeyPrefix) + "t", stored);
    std::vector<int> drawn = ContentBag::Draw("t", 5, 5);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4})) << stored;
  }
  EXPECT_TRUE(ContentBag::Draw("t", 0, 3).empty());
  EXPECT_EQ(ContentBag::Draw("t", 2, 5).size(), 2u);
}

TEST_F(ContentVarietyTest, CardsOwnWordComesEveryOtherVisit) {
  // visit: 0 1 2 3 4 5 6 with two other words
  std::vector<int> shown;
  for (int visit = 0; visit <= 6; ++visit) shown.push_back(FlashCardVariety::WordForVisit(visit, 2));
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 2, 0, 1, 0}));
  EXPECT_EQ(FlashCardVariety::WordForVisit(5, 0), 0);
}

TEST_F(ContentVarietyTest, ThreeStarsOfferTheHarderLevelWithoutTakingIt) {
  const std::string scene = R"(
objects:
  - name: Game
    components:
      - GameLevel: { gameName: g, thirdStar: /Panel/Star, offerHarder: /Panel/Harder, offerEasier: /Panel/Easier }
  - name: Panel
    children:
      - { name: Star, active: false }
      - { name: Harder }
      - { name: Easier }
)";
  Load(scene);
  Step();
  EXPECT_FALSE(Find("/Panel/Harder")->activeSelf());
  EXPECT_FALSE(Find("/Panel/Easier")->activeSelf());
  Find("/Panel/Star")->SetActive(true);
  Step(3);
  EXPECT_TRUE(Find("/Panel/Harder")->activeSelf());
  EXPECT_EQ(PreferenceStore::GetInt("Level Three Stars g 1"), 1);
  EXPECT_EQ(GameLevel::CurrentLevel(), 1) << "offered, not forced";

  Find("/Game")->GetComponent<GameLevel>()->TakeHarderLevel();
  Load(scene);
  Step();
  EXPECT_EQ(GameLevel::CurrentLevel(), 2);
  EXPECT_TRUE(Find("/Panel/Easier")->activeSelf());
  Find("/Panel/Star")->SetActive(true);
  Step();
  EXPECT_FALSE(Find("/Panel/Harder")->activeSelf()) << "no level above the top";
  Find("/Game")->GetComponent<GameLevel>()->TakeHarderLevel();
  EXPECT_EQ(PreferenceStore::GetInt("Level g"), 2);
}

}  // namespace
}  // namespace tunas::test
