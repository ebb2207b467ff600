#include "platform/prefs/AnswerLog.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace tunas {
namespace {
namespace fs = std::filesystem;

std::string MakeTempDir() {
  char name[] = "/tmp/tunas-answers-XXXXXX";
  return mkdtemp(name) ? name : "";
}

Answer Tap(std::string asked, std::string chosen, std::int64_t at = 1767000000) {
  Answer a;
  a.at = at;
  a.game = "kuiz huruf kecil";
  a.topic = AnswerLog::kTopicLetter;
  a.correct = asked == chosen;
  a.asked = std::move(asked);
  a.chosen = std::move(chosen);
  a.ms = 1250;
  return a;
}

class AnswerLogTest : public ::testing::Test {
 protected:
  AnswerLogTest() { Log::SetEcho(false); }
  ~AnswerLogTest() override {
    PreferenceStore::Close();
    std::error_code ec;
    for (const auto& d : {dir, otherDir}) fs::remove_all(d, ec);
  }
  std::string dir = MakeTempDir();
  std::string otherDir = MakeTempDir();
};

// Each answer is committed before Add returns, like a star: a kill right after keeps all of it.
TEST_F(AnswerLogTest, AnAnswerKeptJustBeforeAKillSurvivesWithEveryField) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!PreferenceStore::Open(dir)) _exit(2);
    Answer wrong = Tap("d", "b", 1767001234);
    wrong.game = "kuiz, \"huruf\"";  // odd text goes in and out as it is
    if (!AnswerLog::Add(Tap("d", "d")) || !AnswerLog::Add(wrong)) _exit(3);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  ASSERT_TRUE(PreferenceStore::Open(dir));
  auto all = AnswerLog::All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0].correct);
  const Answer& a = all[1];
  EXPECT_EQ(a.at, 1767001234);
  EXPECT_EQ(a.game, "kuiz, \"huruf\"");
  EXPECT_EQ(a.topic, "huruf");
  EXPECT_EQ(a.asked, "d");
  EXPECT_EQ(a.chosen, "b");
  EXPECT_FALSE(a.correct);
  EXPECT_EQ(a.ms, 1250);
  // The table does not make the store look like another program's file.
  EXPECT_FALSE(Log::Contains("is damaged"));
}

// Past the bound the oldest answers go, in the same transaction as the new one.
TEST_F(AnswerLogTest, OnlyTheLastKeptAnswersStay) {
  PreferenceStore::Close();  // in memory: the bound is the same, without a disk flush per answer
  const int extra = 7;
  for (int i = 0; i < AnswerLog::kKept + extra; ++i) ASSERT_TRUE(AnswerLog::Add(Tap("a", "a", 1000 + i)));
  EXPECT_EQ(AnswerLog::Count(), AnswerLog::kKept);
  auto all = AnswerLog::All();
  ASSERT_EQ(all.size(), static_cast<size_t>(AnswerLog::kKept));
  EXPECT_EQ(all.front().at, 1000 + extra);
  EXPECT_EQ(all.back().at, 1000 + AnswerLog::kKept + extra - 1);
}

// Each child's store keeps its own answers: opening another folder shows none of the first's.
TEST_F(AnswerLogTest, TwoStoresNeverShareAnswers) {
  ASSERT_TRUE(PreferenceStore::Open(dir));
  AnswerLog::Add(Tap("b", "d"));
  AnswerLog::Add(Tap("b", "b"));
  ASSERT_TRUE(PreferenceStore::Open(otherDir));
  EXPECT_EQ(AnswerLog::Count(), 0);
  AnswerLog::Add(Tap("6", "9"));
  ASSERT_TRUE(PreferenceStore::Open(dir));
  auto mine = AnswerLog::All();
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].chosen, "d");
  ASSERT_TRUE(PreferenceStore::Open(otherDir));
  ASSERT_EQ(AnswerLog::Count(), 1);
  EXPECT_EQ(AnswerLog::All()[0].asked, "6");
  AnswerLog::Clear();
  EXPECT_EQ(AnswerLog::Count(), 0);
  ASSERT_TRUE(PreferenceStore::Open(dir));
  EXPECT_EQ(AnswerLog::Count(), 2);
}

}  // namespace
}  // namespace tunas
