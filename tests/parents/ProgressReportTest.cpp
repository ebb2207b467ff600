/*
 * Builds lists of answers by hand, passes them to ProgressReport::Make with a fixed present time,
 * and checks the tile levels, the confusions, the daily chart and the CSV text that come out. Of()
 * makes the answers and kNow dates them, so no result depends on the day the tests run. Make also
 * takes the topics with their items; tiles are looked up there by position, while confusions and
 * days are counted even when that list is empty.
 */
#include "parents/ProgressReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/core/WallClock.h"

namespace tunas {
namespace {

using Level = ProgressReport::Level;
constexpr std::int64_t kDay = 86400;

// Letter case is ignored when judging, so "b" answered with "B" is right. The four-iterator
// std::equal also gives false for texts of different length instead of reading past the shorter
// one. The comparison has to come before the two moves below, which leave asked and chosen
// unspecified.
Answer Of(const char* topic, std::string asked, std::string chosen, std::int64_t at) {
  Answer a;
  a.at = at;
  a.game = "kuiz";
  a.topic = topic;
  a.correct = std::equal(asked.begin(), asked.end(), chosen.begin(), chosen.end(),
                         [](char x, char y) { return std::tolower(x) == std::tolower(y); });
  a.asked = std::move(asked);
  a.chosen = std::move(chosen);
  return a;
}

// Ten in the morning leaves room on both sides: an hour earlier is still the 24th, and whole days
// back land at mid-morning of earlier dates.
const std::int64_t kNow = *Calendar::ParseLocal("2026-12-24 10:00");

TEST(ProgressReportTest, ATileIsKnownOnlyWhenItsLastThreeAnswersWereRight) {
  struct Case {
    const char* results;  // R right, W wrong, oldest first
    Level level;
  };
  const std::vector<Case> cases = {
      {"", Level::NotSeen}, {"R", Level::Learning},   {"RR", Level::Learning},   {"RRR", Level::Known},
      {"WWRRR", Level::Known}, {"RRRW", Level::Learning}, {"RWRR", Level::Learning}, {"W", Level::Learning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.results);
    std::vector<Answer> answers;
    // The answers share one time, so just their order in the vector tells old from new. For "RWRR"
    // the last three are W, R, R, which leaves the tile at Learning; "WWRRR" ends in three right
    // ones and is Known.
    for (const char* r = c.results; *r; ++r) answers.push_back(Of("huruf", "B", *r == 'R' ? "B" : "D", kNow));
    auto report = ProgressReport::Make(answers, {{"huruf", {"A", "B"}}}, kNow);
    const auto& tiles = report.Find("huruf")->tiles;
    EXPECT_EQ(tiles[0].level, Level::NotSeen);
    EXPECT_EQ(tiles[1].level, c.level);
    EXPECT_EQ(tiles[1].seen, static_cast<int>(std::string(c.results).size()));
  }
}

// Letters are asked in either case ("b" on a small-letter card) and count for one tile; numbers
// and colours are their own words. A wrong answer counts for the item asked, not the one chosen.
TEST(ProgressReportTest, TilesCountAnswersByTheItemAskedWhateverTheLetterCase) {
  std::vector<Answer> answers = {
      Of("huruf", "b", "d", kNow), Of("huruf", "B", "B", kNow), Of("huruf", "b", "b", kNow),
      Of("huruf", "b", "B", kNow), Of("nombor", "6", "9", kNow), Of("warna", "merah", "merah", kNow),
  };
  // Six answers go in: B is asked four times with the first wrong, 6 is answered with 9, and merah
  // is right. That makes 3 + 0 + 1 = 4 right in total.
  auto r = ProgressReport::Make(answers, {{"huruf", {"B", "D"}}, {"nombor", {"6", "9"}}, {"warna", {"merah"}}}, kNow);
  const auto& letters = r.Find("huruf")->tiles;
  EXPECT_EQ(letters[0].seen, 4);
  EXPECT_EQ(letters[0].right, 3);
  EXPECT_EQ(letters[0].level, Level::Known);
  EXPECT_EQ(letters[1].level, Level::NotSeen);  // chosen by mistake, never asked
  EXPECT_EQ(r.Find("nombor")->tiles[0].level, Level::Learning);
  EXPECT_EQ(r.Find("nombor")->tiles[1].seen, 0);
  EXPECT_EQ(r.Find("warna")->tiles[0].seen, 1);
  EXPECT_EQ(r.total, 6);
  EXPECT_EQ(r.totalRight, 4);
}

TEST(ProgressReportTest, ConfusionsAreCountedPerPairMostFrequentFirst) {
  std::vector<Answer> answers = {
      Of("huruf", "d", "b", kNow), Of("huruf", "p", "q", kNow), Of("huruf", "D", "B", kNow),
      Of("nombor", "6", "9", kNow), Of("huruf", "d", "d", kNow), Of("huruf", "b", "d", kNow),
      Of("huruf", "d", "b", kNow), Of("nombor", "6", "9", kNow), Of("huruf", "p", "q", kNow),
  };
  // d for b occurs three times across both cases, p-q and 6-9 twice, b for d once; the right
  // answer d-d makes no pair. The last p-q stands after the last 6-9 in the list, which settles
  // the tie.
  auto r = ProgressReport::Make(answers, {}, kNow);
  ASSERT_EQ(r.confusions.size(), 4u);
  EXPECT_EQ(r.confusions[0].asked + r.confusions[0].chosen, "DB");
  EXPECT_EQ(r.confusions[0].count, 3);
  // Two pairs tie on two: the one confused last comes first.
  EXPECT_EQ(r.confusions[1].asked + r.confusions[1].chosen, "PQ");
  EXPECT_EQ(r.confusions[2].asked + r.confusions[2].chosen, "69");
  EXPECT_EQ(r.confusions[3].asked + r.confusions[3].chosen, "BD");  // the other way round is its own pair
  auto numbers = r.ConfusionsOf("nombor", 5);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].count, 2);
  // The second argument is an upper limit: huruf has three pairs (DB, PQ, BD) and is cut to two,
  // while nombor above has one and returns one.
  EXPECT_EQ(r.ConfusionsOf("huruf", 2).size(), 2u);
}

TEST(ProgressReportTest, TheChartCountsTheLastFourteenLocalDaysEndingToday) {
  std::vector<Answer> answers = {
      Of("huruf", "a", "a", kNow),           Of("huruf", "a", "b", kNow - 3600),
      Of("huruf", "a", "a", kNow - kDay),    Of("huruf", "a", "a", kNow - 13 * kDay),
      Of("huruf", "a", "a", kNow - 14 * kDay),  // two weeks ago: off the chart
      Of("huruf", "a", "a", kNow + 2 * kDay),   // a clock set ahead once: not today's
  };
  auto r = ProgressReport::Make(answers, {}, kNow);
  ASSERT_EQ(r.days.size(), 14u);
  EXPECT_EQ(Calendar::FormatDay(r.days.back().day), "2026-12-24");
  EXPECT_EQ(Calendar::FormatDay(r.days.front().day), "2026-12-11");
  // Index 13 is today and index 0 is thirteen days back, the 11th. Today holds the right answer at
  // 10:00 and the wrong one at 9:00.
  EXPECT_EQ(r.days[13].right, 1);
  EXPECT_EQ(r.days[13].wrong, 1);
  EXPECT_EQ(r.days[12].right, 1);
  EXPECT_EQ(r.days[0].right, 1);
  int charted = 0;
  for (const auto& d : r.days) charted += d.right + d.wrong;
  // Two of the six answers fall outside the fourteen days, so neither may be squeezed into the
  // first or last bar.
  EXPECT_EQ(charted, 4);
}

TEST(ProgressReportTest, TheCsvHasEverySectionAndQuotesOddText) {
  std::vector<Answer> answers = {Of("huruf", "d", "b", kNow), Of("warna", "merah", "biru, tua", kNow)};
  auto r = ProgressReport::Make(answers, {{"huruf", {"D"}}}, kNow);
  std::string csv = r.Csv(answers);
  EXPECT_NE(csv.find("tahap,huruf,D,sedang belajar,1,0\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("keliru,huruf,D,B,1\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("hari,2026-12-24,0,2\n"), std::string::npos) << csv;
  // The comma inside the chosen text would split the field, hence the quotes. This answer is
  // listed although warna is not among the topics given to Make.
  EXPECT_NE(csv.find("jawapan,2026-12-24 10:00,kuiz,warna,merah,\"biru, tua\",tidak,0.0\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace tunas
