/*
 * Links are passed to an opener that the tests install, which either records them or fails on
 * purpose, while the log is read for what was reported. The opener and the log are shared by the
 * whole process, so the fixture clears the log first and removes the opener afterwards.
 */
#include "platform/services/Links.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace tunas {
namespace {

class LinksTest : public ::testing::Test {
 protected:
  LinksTest() {
    Log::SetEcho(false);
    Log::Clear();
  }
  // An opener may refer to a test's local variables, so it must not outlive the test.
  ~LinksTest() override { Links::SetOpener(nullptr); }
};

TEST_F(LinksTest, HandsWellFormedLinksToTheOpener) {
  std::vector<std::string> opened;
  Links::SetOpener([&](const std::string& url, std::string&) {
    opened.push_back(url);
    return true;
  });
  for (const char* url : {"https://example.org/a?b=c", "mailto:ibu@example.org", "market://details?id=x"})
    EXPECT_TRUE(Links::Open(url)) << url;
  // In order: empty, no scheme, an empty scheme, nothing after the colon, a scheme that starts
  // with a digit, a space, a line break. The list compared below has just the three good links, so
  // these never reached the opener.
  for (const char* url : {"", "example.org", ":x", "https:", "1http://x", "https://a b", "https://a\nb"})
    EXPECT_FALSE(Links::Open(url)) << url;
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a?b=c", "mailto:ibu@example.org",
                                             "market://details?id=x"}));
  EXPECT_TRUE(Log::Contains("Links: open https://example.org/a?b=c"));
}

TEST_F(LinksTest, WithoutAnOpenerOrWhenItFailsOpenSaysSo) {
  EXPECT_FALSE(Links::hasOpener());
  EXPECT_FALSE(Links::Open("https://example.org"));
  // The attempt is logged even though there is nothing to open it with.
  EXPECT_TRUE(Log::Contains("Links: open https://example.org"));
  EXPECT_TRUE(Log::Contains("Links: no browser in this run"));

  Links::SetOpener([](const std::string&, std::string& error) {
    error = "no browser";
    return false;
  });
  EXPECT_FALSE(Links::Open("https://example.org"));
  EXPECT_TRUE(Log::Contains("Links: cannot open https://example.org: no browser"));
}

}  // namespace
}  // namespace tunas
