// The engine's random draws are the same numbers on every standard library: pinned sequences for
// one seed (libstdc++ gives these too, so old seeds replay), and every draw inside its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace tunas::test {
namespace {

TEST(Random, OneSeedGivesTheSameIntegersAndShufflesEverywhere) {
  Random::Seed(7);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 10));
  EXPECT_EQ(draws, (std::vector<int>{0, 2, 7, 3, 4, 9, 7, 4}));

  const std::vector<std::vector<int>> shuffled = {
      {2, 0, 3, 4, 1, 5}, {3, 0, 1, 2, 6, 4, 5}, {2, 7, 6, 8, 1, 5, 3, 0, 4, 9}};
  for (const auto& expected : shuffled) {
    std::vector<int> list(expected.size());
    std::iota(list.begin(), list.end(), 0);
    Random::Seed(7);
    Random::Shuffle(list);
    EXPECT_EQ(list, expected) << expected.size() << " entries";
  }
}

TEST(Random, DrawsStayInTheirRangeAndReachEveryValue) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its low end";
  EXPECT_EQ(Random::Range(5, 2), 5);
  int wide = Random::Range(-2000000000, 2000000000);
  EXPECT_TRUE(wide >= -2000000000 && wide < 2000000000);

  std::vector<int> list(300);
  std::iota(list.begin(), list.end(), 0);
  Random::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> all(300);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(sorted, all) << "a shuffle keeps every entry once";
  EXPECT_NE(list, all);
}

}  // namespace
}  // namespace tunas::test
