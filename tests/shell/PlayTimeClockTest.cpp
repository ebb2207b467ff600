/*
 * Checks the daily play-time limit: PlayTimeClock adds up seconds, saves them in the preferences
 * and compares them with the allowance, and PlayTimeKeeper feeds it while the game has focus. Time
 * passes by calling Count and days pass by moving WallClock's offset, so nothing really waits. A
 * restart is imitated by a second clock that loads from the same store. The store, offset and
 * focus are global, so the fixture sets up the first two and its destructor restores all three.
 */
#include "shell/PlayTimeClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ProfileStore.h"
#include "shell/PlayTimeKeeper.h"
#include "shell/ProfileSession.h"
#include "tests/support/EngineTest.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;
constexpr int kDay = 24 * 3600;

class PlayTimeClockTest : public test::EngineTest {
 protected:
  PlayTimeClockTest() {
    char name[] = "/tmp/tunas-playtime-XXXXXX";
    // mkdtemp fills in the X's of name in place and returns null on failure, in which case dir
    // stays empty.
    dir = mkdtemp(name) ? name : "";
    // Noon today, so that a few hours either way stay on the same day.
    WallClock::ResetOffset();
    std::time_t now = static_cast<std::time_t>(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // Shifts by whole hours and keeps the minutes: at 15:20 the offset is -3 hours, giving 12:20.
    WallClock::Advance((12 - local.tm_hour) * 3600);
    PreferenceStore::Open(dir);
  }
  ~PlayTimeClockTest() override {
    // The stores are closed before their folder is deleted, so that none still has it open.
    ProfileStore::Close();
    PreferenceStore::Close();
    WallClock::ResetOffset();
    Application::SetFocus(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
};

TEST_F(PlayTimeClockTest, CountedTimeIsWrittenEveryFewSecondsSoAKillLosesLittle) {
  PlayTimeClock clock;
  clock.Load(15);
  clock.Count(4.9);
  // 4.9 s is not yet written; 0.2 s more makes 5.1, which passes the five-second mark and is
  // stored as the whole number 5.
  EXPECT_EQ(PreferenceStore::GetInt(PlayTimeClock::kSecondsKey), 0);
  clock.Count(0.2);
  EXPECT_EQ(PreferenceStore::GetInt(PlayTimeClock::kSecondsKey), 5);
  for (int i = 0; i < 600; ++i) clock.Count(1.0 / 60.0);  // ten more seconds, then a kill
  PlayTimeClock after;
  after.Load(15);
  // The reloaded count may lag behind the live one, since only saved seconds survive, but must not
  // exceed it.
  EXPECT_GE(after.counted(), clock.counted() - 10.0);
  EXPECT_LE(after.counted(), clock.counted());
}

TEST_F(PlayTimeClockTest, TheLimitEndsTodayAndANewDayStartsAfresh) {
  PlayTimeClock clock;
  clock.Load(15);
  clock.Count(14 * 60);
  EXPECT_FALSE(clock.timeUp());
  EXPECT_NEAR(clock.remaining(), 60, 1e-6);
  clock.Count(60);
  EXPECT_TRUE(clock.timeUp());

  WallClock::Advance(kDay);  // past midnight
  // Counting zero seconds is enough for the clock to notice the new day and drop yesterday's
  // total.
  clock.Count(0);
  EXPECT_FALSE(clock.timeUp());
  EXPECT_EQ(clock.counted(), 0);
}

TEST_F(PlayTimeClockTest, AClockTurnedBackGivesNoMoreTime) {
  PlayTimeClock clock;
  clock.Load(15);
  clock.Count(15 * 60);
  ASSERT_TRUE(clock.timeUp());
  // The date is now earlier than the one the count belongs to; only a later day resets it, so the
  // used-up limit stands.
  WallClock::Advance(-kDay);
  clock.Count(1);
  EXPECT_TRUE(clock.timeUp());
  PlayTimeClock restarted;  // and a restart on the earlier day reads the later day's count
  restarted.Load(15);
  EXPECT_TRUE(restarted.timeUp());
}

TEST_F(PlayTimeClockTest, AGrownUpAddsMinutesOrLiftsTheLimitForTheDayOnly) {
  PlayTimeClock clock;
  clock.Load(15);
  clock.Count(15 * 60);
  clock.AddMinutes(15);
  EXPECT_FALSE(clock.timeUp());
  // The used 15 minutes stay counted and the allowance grows to 30, which leaves 15.
  EXPECT_NEAR(clock.remaining(), 15 * 60, 1e-6);
  clock.Count(15 * 60);
  EXPECT_TRUE(clock.timeUp());
  clock.LiftForToday();
  EXPECT_FALSE(clock.limited());
  PlayTimeClock restarted;
  restarted.Load(15);
  EXPECT_FALSE(restarted.limited());  // kept across a restart
  WallClock::Advance(kDay);
  restarted.Count(0);
  EXPECT_TRUE(restarted.limited());  // but not into tomorrow
}

TEST_F(PlayTimeClockTest, TheKeeperCountsOnlyWhileTheGameIsInFront) {
  // The fixture already opened the preferences, so they are closed before the session begins on
  // the same folder.
  PreferenceStore::Close();
  ProfileSession::Begin(dir);
  Load("objects: [ { name: Keeper, components: [ { PlayTimeKeeper: {} } ] } ]");
  for (int i = 0; i < 60; ++i) engine->Step(kStep);
  double inFront = ProfileSession::clock().counted();
  EXPECT_NEAR(inFront, 1.0, 0.05);
  Application::SetFocus(false);
  for (int i = 0; i < 120; ++i) engine->Step(kStep);
  // Exact equality: two seconds of frames without focus must add nothing at all.
  EXPECT_EQ(ProfileSession::clock().counted(), inFront);
  EXPECT_EQ(PreferenceStore::GetInt(PlayTimeClock::kSecondsKey), static_cast<int>(inFront));  // written as it stopped
  Application::SetFocus(true);
  for (int i = 0; i < 60; ++i) engine->Step(kStep);
  EXPECT_NEAR(ProfileSession::clock().counted(), inFront + 1.0, 0.05);
}

}  // namespace
}  // namespace tunas
