/*
 * Fake backends stand in for the rewarded view, and the tests collect the results that reach the
 * caller. The installed backend is a shared pointer to a local object, so a test that installs one
 * takes it out again before returning.
 */
#include "platform/services/RewardedView.h"

#include <gtest/gtest.h>

#include <vector>

namespace tunas {
namespace {

using Result = RewardedView::Result;

TEST(RewardedViewTest, WithNothingInstalledItIsNeverReadyAndAnswersFailedAtOnce) {
  RewardedView::Install(nullptr);
  EXPECT_FALSE(RewardedView::IsReady());
  std::vector<Result> results;
  RewardedView::Show([&](Result r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<Result>{Result::Failed});
  RewardedView::Show(nullptr);  // no one listening: still no crash

  // It says it is ready but has no function to show the view, so it must count as not ready.
  RewardedView::Backend incomplete{[] { return true; }, nullptr};
  RewardedView::Install(&incomplete);
  EXPECT_FALSE(RewardedView::IsReady());
  RewardedView::Install(nullptr);
}

TEST(RewardedViewTest, ABackendAnswersOnceEvenIfItCallsTwice) {
  // Keeps the backend's callback so the test can answer later, as a view does when it closes.
  RewardedView::Done pending;
  bool ready = false;
  RewardedView::Backend backend{[&] { return ready; }, [&](RewardedView::Done done) { pending = std::move(done); }};
  RewardedView::Install(&backend);
  std::vector<Result> results;
  RewardedView::Show([&](Result r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<Result>{Result::Failed});  // not ready yet
  // The caller was told Failed without the backend's show function being called.
  EXPECT_FALSE(pending);

  ready = true;
  results.clear();
  RewardedView::Show([&](Result r) { results.push_back(r); });
  ASSERT_TRUE(pending);
  EXPECT_TRUE(results.empty());  // the view is still on screen
  pending(Result::Finished);
  // The second answer is dropped, so a caller that gives a reward on Finished hears of it once.
  pending(Result::Skipped);
  EXPECT_EQ(results, std::vector<Result>{Result::Finished});
  RewardedView::Install(nullptr);
}

}  // namespace
}  // namespace tunas
