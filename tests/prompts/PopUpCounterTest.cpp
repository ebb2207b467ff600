// The review and latest-games pop-ups: the start count, the growing threshold in the store, the
// log line, and a missing panel.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "prompts/PermainanTerbaruManager.h"
#include "prompts/ReviewManager.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

// Each test plays a manager through a series of scene starts and then reads what it left in
// PreferenceStore. StartScene loads the whole scene afresh, so nothing but the stored count and
// the stored threshold connects one start with the next.
class PopUpCounterTest : public EngineTest {
 protected:
  // One start of a scene with the manager; true when its panel was shown.
  bool StartScene(const std::string& manager, const std::string& panelField, int threshold, bool panel = true) {
    // With panel false the manager's panel field is left out, but the Panel object itself stays in
    // the scene, so the Find below still has something to return.
    Load(R"(
objects:
  - name: Manager
    components: [ { )" +
         manager + ": { totalCounterNeeded: " + std::to_string(threshold) +
         (panel ? ", " + panelField + ": /Panel" : std::string()) + R"( } } ]
  - name: Panel
    active: false
)");
    Step();
    return Find("/Panel")->activeSelf();
  }
};

// With a threshold of 3 the counts 1 to 3 stay hidden and start 4 passes it. The count goes back
// to 0 and the stored threshold becomes 3 + 10 = 13, so the next show needs a count of 14, at
// start 4 + 14 = 18, and leaves 23.
TEST_F(PopUpCounterTest, ReviewShowsAfterTheThresholdThenTenMoreStartsLater) {
  std::vector<int> shownOn;
  for (int start = 1; start <= 4 + 14; ++start) {
    if (StartScene("ReviewManager", "panelReview", 3)) shownOn.push_back(start);
    if (start == 4) {
      EXPECT_EQ(PreferenceStore::GetInt("Total Review Counter"), 13);
      EXPECT_EQ(PreferenceStore::GetInt("Review Counter"), 0);
    }
  }
  EXPECT_EQ(shownOn, (std::vector<int>{4, 18}));
  EXPECT_EQ(PreferenceStore::GetInt("Total Review Counter"), 23);
}

TEST_F(PopUpCounterTest, ThresholdZeroShowsOnTheFirstStartAndLogsTheCount) {
  EXPECT_TRUE(StartScene("ReviewManager", "panelReview", 0));
  EXPECT_TRUE(Log::Contains("counter = 1"));
  EXPECT_FALSE(StartScene("ReviewManager", "panelReview", 0));  // the stored 10 applies now
  EXPECT_TRUE(Log::Contains("counter = 1"));
}

TEST_F(PopUpCounterTest, LatestGamesStepsBySevenOnItsOwnKeys) {
  // Reaching the threshold is not enough, it has to be passed: counts 1 to 5 stay hidden and the
  // sixth start shows the panel. The stored threshold then grows to 5 + 7 = 12.
  for (int start = 1; start <= 5; ++start) EXPECT_FALSE(StartScene("PermainanTerbaruManager", "panelPermainanTerbaru", 5));
  EXPECT_TRUE(StartScene("PermainanTerbaruManager", "panelPermainanTerbaru", 5));
  EXPECT_EQ(PreferenceStore::GetInt("Total Permainan Terbaru Counter"), 12);
  EXPECT_EQ(PreferenceStore::GetInt("Permainan Terbaru Counter"), 0);
  EXPECT_FALSE(PreferenceStore::HasKey("Review Counter"));
}

TEST_F(PopUpCounterTest, WithoutAPanelTheCountStillRunsAndRestarts) {
  StartScene("ReviewManager", "panelReview", 0, false);
  EXPECT_EQ(PreferenceStore::GetInt("Total Review Counter"), 10);
  EXPECT_EQ(PreferenceStore::GetInt("Review Counter"), 0);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(PopUpCounterTest, ADamagedNegativeCountStartsAgain) {
  // Counting on from here would keep the panel hidden for 50000 starts. Showing it on the first
  // one proves that the count began again.
  PreferenceStore::SetInt("Review Counter", -50000);
  EXPECT_TRUE(StartScene("ReviewManager", "panelReview", 0));
}

}  // namespace
}  // namespace tunas::test
