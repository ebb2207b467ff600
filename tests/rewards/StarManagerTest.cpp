// The star total: loaded from the store as soon as the manager exists, shown on its label, written
// through at every change and kept within 0..INT32_MAX.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/StarManager.h"
#include "tests/services/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace tunas::test {
namespace {

const char* kScene = R"(
objects:
  - name: Stars
    components: [ { StarManager: { textStar: /Label } } ]
  - name: Label
    components: [ { Text: { text: "?" } } ]
  - name: BtnSave
    components: [ { Button: { onClick: [ { target: /Stars, call: StarManager.SaveStar, arg: 9 } ] } } ]
  - name: BtnAdd
    components: [ { Button: { onClick: [ { target: /Stars, call: StarManager.IncreaseStar, arg: 2 } ] } } ]
)";

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class StarManagerTest : public EngineTest {
 protected:
  StarManager* Open() {
    Load(kScene);
    Step();
    return StarManager::Instance();
  }
  std::string Label() { return Find("/Label")->GetComponent<Text>()->text; }
  static int Stored() { return PreferenceStore::GetInt("Total Star Collected", -1); }
};

TEST_F(StarManagerTest, AFreshInstallShowsNoStarsAndAnAwardIsStoredAtOnceAndShownNextFrame) {
  StarManager* stars = Open();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->totalStar, 0);
  EXPECT_EQ(Label(), "0");
  EXPECT_FALSE(PreferenceStore::HasKey("Total Star Collected"));

  stars->IncreaseStar(3);
  EXPECT_EQ(stars->totalStar, 3);
  EXPECT_EQ(Stored(), 3);
  EXPECT_EQ(Label(), "0");
  Step();
  EXPECT_EQ(Label(), "3");

  Open();  // the next scene's manager starts from the stored total
  EXPECT_EQ(StarManager::Instance()->totalStar, 3);
  EXPECT_EQ(Label(), "3");
}

TEST_F(StarManagerTest, TheTotalStaysWithinZeroAndTheLargestInteger) {
  struct Case {
    std::int32_t start;
    bool increase;
    int num;
    std::int32_t expected;
  } cases[] = {
      {4, false, 10, 0},            // spending more than there is stops at 0, not -6
      {4, false, 4, 0},
      {4, false, 1, 3},
      {4, false, -2, 6},            // spending a negative amount gives it back
      {4, true, -10, 0},            // a negative award cannot make the total negative
      {kMax - 1, true, 5, kMax},    // a large award saturates instead of wrapping round
      {5, false, std::numeric_limits<int>::min(), kMax},
      {kMax, true, 0, kMax},
  };
  StarManager* stars = Open();
  for (const Case& c : cases) {
    stars->SaveStar(c.start);
    ASSERT_EQ(stars->totalStar, c.start);
    if (c.increase)
      stars->IncreaseStar(c.num);
    else
      stars->DecreaseStar(c.num);
    EXPECT_EQ(stars->totalStar, c.expected) << c.start << (c.increase ? " + " : " - ") << c.num;
    EXPECT_EQ(Stored(), c.expected) << c.start << (c.increase ? " + " : " - ") << c.num;
  }
}

TEST_F(StarManagerTest, SavingWritesTheFieldOrTheArgumentAndReadsTheStoreBack) {
  StarManager* stars = Open();
  stars->totalStar = 12;  // a direct change is kept by the next save
  stars->SaveStar();
  EXPECT_EQ(Stored(), 12);
  stars->SaveStar(-5);  // never stored below 0
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(stars->totalStar, 0);

  // Scene buttons reach both the argument form of SaveStar and IncreaseStar.
  Find("/BtnSave")->GetComponent<Button>()->Press();
  EXPECT_EQ(stars->totalStar, 9);
  Find("/BtnAdd")->GetComponent<Button>()->Press();
  EXPECT_EQ(stars->totalStar, 11);
  EXPECT_EQ(Stored(), 11);
}

TEST_F(StarManagerTest, AnAwardBeforeTheFirstFrameAddsToTheStoredStars) {
  PreferenceStore::SetInt("Total Star Collected", 5);
  Load(kScene);  // created, not yet started
  ASSERT_NE(StarManager::Instance(), nullptr);
  StarManager::Instance()->IncreaseStar(2);
  Step();
  EXPECT_EQ(StarManager::Instance()->totalStar, 7);
  EXPECT_EQ(Stored(), 7);
  EXPECT_EQ(Label(), "7");
}

TEST_F(StarManagerTest, ADamagedNegativeTotalReadsAsZero) {
  PreferenceStore::SetInt("Total Star Collected", -40);
  StarManager* stars = Open();
  EXPECT_EQ(stars->totalStar, 0);
  EXPECT_EQ(Label(), "0");
  stars->IncreaseStar(1);
  EXPECT_EQ(Stored(), 1);
}

TEST_F(StarManagerTest, TheInstanceIsTheManagerCreatedLastAndNothingInASceneWithout) {
  Load(R"(
objects:
  - name: First
    components: [ { StarManager: {} } ]
  - name: Second
    components: [ { StarManager: {} } ]
)");
  EXPECT_EQ(StarManager::Instance(), Find("/Second")->GetComponent<StarManager>());
  Step();  // no label: nothing to show
  Load("objects: []\n");
  Step();
  EXPECT_EQ(StarManager::Instance(), nullptr);
}

TEST_F(StarManagerTest, AnAwardSurvivesTheProgramEndingRightAfterIt) {
  TempFolder dir;
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  Open()->IncreaseStar(4);
  // The award is a commit in the store's log, not yet folded into the file (no checkpoint per award),
  // and another reader of the file on disk already finds it there.
  std::string file = dir / PreferenceStore::kFileName;
  EXPECT_GT(std::filesystem::file_size(file + "-wal"), 0u);
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* get = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'Total Star Collected'", -1, &get, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(get), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_text(get, 0) ? std::string(reinterpret_cast<const char*>(sqlite3_column_text(get, 0))) : "",
            "4");
  sqlite3_finalize(get);
  sqlite3_close(reader);
  engine.reset();  // no orderly save on the way out
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(dir.path().string()));
  engine = std::make_unique<Engine>();
  InstallSystems(*engine);
  EXPECT_EQ(Open()->totalStar, 4);
  PreferenceStore::Close();
}

}  // namespace
}  // namespace tunas::test
